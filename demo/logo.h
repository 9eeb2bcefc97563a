#pragma once
// The municipality's emblem, drawn in code: a shield with a white cross on green under a blue
// border, as a 24-bit BMP file image (what the report header expects in LOGO).
#include <string>

namespace demo {

std::string logoBmp(int largura = 96, int altura = 112);

}  // namespace demo
