#pragma once
// Spelling of a text inside the files the program exports (JSON and the semicolon CSV that Brazilian
// spreadsheets open directly), shared by the statements and the consultation.
#include <string>

namespace data {

// A JSON string literal, quotes included.
std::string jsonTexto(const std::string& s);
// A CSV field: quoted (inner quotes doubled) only when it holds ';', a quote or a line break.
std::string csvCampo(const std::string& s);

}  // namespace data
