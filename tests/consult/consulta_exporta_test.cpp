/*
 * Writes a 5000-row consultation result through gravaTexto, first as JSON and then as CSV, and
 * reads each file back whole. It checks that every row, the last row and the closing total arrive
 * in both formats. The folder is made under the system temp directory and removed at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "consult/consulta_exporta.h"

namespace {

std::string le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Counts occurrences by restarting the search one character after each match, so overlapping
// matches count too. Each JSON row begins with {"BALCO", so that count equals the number of rows.
size_t conta(const std::string& texto, const std::string& parte) {
    size_t n = 0;
    for (size_t p = texto.find(parte); p != std::string::npos; p = texto.find(parte, p + 1)) ++n;
    return n;
}

// A result far larger than one piece of the writer: every row and the total reach the file, in order.
TEST(ExportaConsulta, ResultadoGrandeChegaInteiroAoArquivo) {
    consult::Resultado r;
    const int n = 5000;
    for (int i = 0; i < n; ++i)
        r.linhas.push_back({db::Value("5221" + std::to_string(i)), db::Date{2019, 1 + i % 12, 1}, db::Value("10"),
                            db::Value("301"), db::Value("01"), db::Value("310"), db::Value("000"),
                            db::Value("3.3.90.30.00"), db::Value("Material de Consumo"), db::Decimal{i, -2}});
    // Row i holds i cents, so the total is 0 + 1 + … + 4999 = 4999·5000/2 = 12497500 cents. That
    // is the 124975.00 both files must end with.
    r.totalCentavos = int64_t(n) * (n - 1) / 2;
    // The process id in the folder name keeps runs of the test binary in different processes from
    // sharing files.
    const std::string pasta = std::filesystem::temp_directory_path() / ("saude-exporta-" + std::to_string(::getpid()));
    std::filesystem::create_directories(pasta);

    consult::gravaTexto(pasta + "/c.json", r, consult::FormatoTexto::Json);
    const std::string json = le(pasta + "/c.json");
    EXPECT_GT(json.size(), 500000u);
    EXPECT_EQ(conta(json, "{\"BALCO\""), size_t(n));
    // The last row is i = 4999: 4999 % 12 = 7, so its month is 1 + 7 = 8, giving 01/08/2019.
    EXPECT_NE(json.find("{\"BALCO\": \"52214999\", \"DATAE\": \"01/08/2019\""), std::string::npos);
    EXPECT_TRUE(json.ends_with("\"EMPENHADO\": 49.99}\n], \"total\": 124975.00}\n")) << json.substr(json.size() - 80);

    consult::gravaTexto(pasta + "/c.csv", r, consult::FormatoTexto::Csv);
    const std::string csv = le(pasta + "/c.csv");
    // One header line, 5000 data lines and the TOTAL line give n + 2 CRLF line endings.
    EXPECT_EQ(conta(csv, "\r\n"), size_t(n) + 2);
    EXPECT_TRUE(csv.ends_with("Material de Consumo;49,99\r\nTOTAL;;;;;;;;;124975,00\r\n")) << csv.substr(csv.size() - 80);
    std::filesystem::remove_all(pasta);
}

}  // namespace
