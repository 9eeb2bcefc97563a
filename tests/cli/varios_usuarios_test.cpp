// Several users printing Quadro 1 at the same moment on one database: each run refreshes the
// revenue key of RECTAB before it computes, and none may fail because another one is doing it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../statements/base_teste.h"
#include "cli/commands.h"
#include "roda_verbo.h"

namespace {

using teste::le;

TEST(VariosUsuarios, OitoQuadros1JuntosTodosCalculamOMesmo) {
    teste::BaseTeste base("2019");
    // Revenue keys still to be refreshed (the accounting system leaves them empty or stale).
    std::vector<std::vector<std::optional<std::string>>> receitas;
    for (int i = 0; i < 300; ++i) {
        char codigo[32];
        std::snprintf(codigo, sizeof codigo, "1112.01.%02d.%02d", i / 100 + 10, i % 100);
        receitas.push_back({codigo, "RECEITA " + std::to_string(i), i % 2 ? std::optional<std::string>("VELHA") : std::nullopt});
    }
    base.insere("RECTAB", {"CODRE", "NOMRE", "CODRENUMERO"}, receitas);
    base.insere("CONDIA_TCE", {"BALCO", "CODRE", "DATAE", "DEBIT", "CREDI"},
                {{"521110000", "11120111", "2019-01-02", "1000.00", std::nullopt},
                 {"621200000", "11120111", "2019-02-01", std::nullopt, "250.50"}});
    base.fecha();

    // The children wait on a pipe, so they start their runs together.
    int partida[2];
    ASSERT_EQ(pipe(partida), 0);
    constexpr int kProcessos = 8;
    std::vector<pid_t> filhos;
    for (int i = 0; i < kProcessos; ++i) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(partida[1]);
            char c;
            while (read(partida[0], &c, 1) > 0) {
            }
            const std::string saida = base.pasta() + "/q1_" + std::to_string(i) + ".json";
            _exit(cli::quadroCommand(base.ini(), {"1", "--ate", "28/02/2019", "--saida", saida}));
        }
        filhos.push_back(pid);
    }
    close(partida[0]);
    close(partida[1]);
    for (int i = 0; i < kProcessos; ++i) {
        int status = 0;
        ASSERT_EQ(waitpid(filhos[size_t(i)], &status, 0), filhos[size_t(i)]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "processo " << i << " status " << status;
    }
    const std::string primeira = le(base.pasta() + "/q1_0.json");
    // 11120111 finds its name through the refreshed key (1112.01.11.00 -> 1112011100).
    EXPECT_NE(primeira.find("11120111 - RECEITA 100\""), std::string::npos) << primeira;
    for (int i = 1; i < kProcessos; ++i) EXPECT_EQ(le(base.pasta() + "/q1_" + std::to_string(i) + ".json"), primeira) << i;
}

}  // namespace
