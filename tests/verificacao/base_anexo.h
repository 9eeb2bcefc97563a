#pragma once
// A small fiscal year (2019) whose four statements are known by hand, for the checks and the annex.
//
// Revenue: forecast 20000.00, collected by 31/03 5000.00 (own 3000.00, federal 1500.00, state
// 500.00): the 15 % minimum up to the period is 750.00.
// Own-resource health expenditure (sources 01, 03, 04, earmarking 3xx except 311...), both Quadro 3
// lines: committed 983.33, liquidated 450.00, paid 200.00; deductions retirement 100.00 (all three
// stages) and pensions 50.00 (committed and liquidated). Net: committed 833.33 (minimum met),
// liquidated 300.00 (450.00 missing), paid 100.00 (650.00 missing).
// Every committed entry of function 10 is taken by Quadro 3 (the 311 and source-02 entries are in
// Quadro 3, only Quadro 5 leaves them out), so the consultation agrees with it to the cent.
#include "../statements/base_teste.h"

namespace teste {

inline void preencheAnexo(BaseTeste& b) {
    b.insere("RECTAB", {"CODRE", "NOMRE"},
             {{"1112.01.11.00", "IPTU"}, {"1718.01.21.00", "COTA FPM"}, {"1728.01.11.00", "COTA ICMS"}});
    b.insere("FONGRUPO", {"FONGRUPO", "FONGRUPODESC"}, {{"01", "TESOURO"}, {"02", "OUTRAS"}, {"03", "PROPRIOS"},
                                                        {"04", "PROPRIOS 2"}});
    b.insere("DESDIS", {"FICHA", "FUNCAO", "SUBFUNCAO", "CATEC", "MODALIDADE"},
             {{"1", "10", "301", "3.3.90.30.00", "90"},
              {"2", "10", "301", "3.1.90.01.01", "90"},
              {"3", "10", "300", "3.3.90.39.00", "90"},
              {"4", "10", "302", "3.1.90.03.00", "90"}});
    const std::vector<std::string> c = {"BALCO", "CODRE", "DATAE", "DEBIT", "CREDI", "FONGRUPO", "VINGRUPO",
                                        "VINCODIGO", "FICHA_DES"};
    using L = std::vector<std::optional<std::string>>;
    const auto n = std::nullopt;
    b.insere("CONDIA_TCE", c,
             {L{"521110000", "11120111", "2019-01-02", "10000.00", n, n, n, n, n},
              L{"621200000", "11120111", "2019-02-01", n, "3000.00", n, n, n, n},
              L{"521110000", "17180121", "2019-01-02", "6000.00", n, n, n, n, n},
              L{"621200000", "17180121", "2019-02-01", n, "1500.00", n, n, n, n},
              L{"521110000", "17280111", "2019-01-02", "4000.00", n, n, n, n, n},
              L{"621200000", "17280111", "2019-03-01", n, "500.00", n, n, n, n},
              L{"522110100", n, "2019-01-02", "2000.00", n, "01", n, n, "1"},
              L{"522110100", n, "2019-01-02", "300.00", n, "01", n, n, "2"},
              L{"522110100", n, "2019-01-02", "150.00", n, "04", n, n, "3"},
              L{"622130100", n, "2019-02-01", n, "500.00", "01", "300", "001", "1"},
              L{"622130300", n, "2019-02-01", n, "200.00", "01", "300", "001", "1"},
              L{"622130400", n, "2019-02-01", n, "100.00", "01", "300", "001", "1"},
              L{"622130400", n, "2019-02-01", n, "100.00", "01", "300", "001", "2"},
              L{"622130300", n, "2019-02-01", n, "50.00", "03", "300", "001", "4"},
              L{"622130100", n, "2019-02-01", n, "33.33", "04", "300", "002", "3"},
              L{"622130100", n, "2019-02-01", n, "1000.00", "01", "311", "001", "1"},
              L{"622130100", n, "2019-02-01", n, "77.00", "02", "300", "001", "1"}});
}

}  // namespace teste
