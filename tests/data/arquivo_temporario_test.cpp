// The one writer of output files, on real links, FIFOs, devices and closed pipes.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/arquivo_temporario.h"
#include "data/processo.h"
#include "data/texto_em_pedacos.h"
#include "pasta_temp.h"

namespace fs = std::filesystem;

namespace {

// Names in the folder: after any write, finished or failed, no temporary file may remain.
std::vector<std::string> nomes(const PastaTemp& t) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(t.dir)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

std::string erroAoGravar(const std::string& destino, const std::string& bytes) {
    try {
        data::gravaArquivo(destino, bytes);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(ArquivoTemporario, RegularFilesAndLinks) {
    PastaTemp t;
    // A new file, then the same file replaced (its permissions kept).
    data::gravaArquivo(t / "q1.json", "um");
    ::chmod((t / "q1.json").c_str(), 0640);
    data::gravaArquivo(t / "q1.json", "dois");
    EXPECT_EQ(le(t / "q1.json"), "dois");
    struct stat st {};
    ::stat((t / "q1.json").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // A link is followed: the file it points to gets the bytes, the link stays a link; a chain of
    // links and a link to a file not yet there, too.
    fs::create_directory(t.dir / "alvos");
    escreve(t / "alvos/a.json", "velho");
    fs::create_symlink("alvos/a.json", t.dir / "link.json");
    fs::create_symlink("link.json", t.dir / "link2.json");
    fs::create_symlink(t / "alvos/novo.json", t.dir / "pendente.json");
    data::gravaArquivo(t / "link2.json", "novo");
    data::gravaArquivo(t / "pendente.json", "criado");
    EXPECT_TRUE(fs::is_symlink(t.dir / "link.json"));
    EXPECT_TRUE(fs::is_symlink(t.dir / "link2.json"));
    EXPECT_TRUE(fs::is_symlink(t.dir / "pendente.json"));
    EXPECT_EQ(le(t / "alvos/a.json"), "novo");
    EXPECT_EQ(le(t / "alvos/novo.json"), "criado");
    EXPECT_EQ(nomes(t), (std::vector<std::string>{"alvos", "link.json", "link2.json", "pendente.json", "q1.json"}));
}

// A text written as it is made: every piece arrives in order; a failure while making it, after some
// pieces went out, leaves the previous file whole and no temporary one.
TEST(ArquivoTemporario, TextWrittenInPiecesArrivesWholeOrNotAtAll) {
    PastaTemp t;
    auto escreveLinhas = [](data::TextoEmPedacos& o, int n) {
        for (int i = 0; i < n; ++i) o << "linha " << std::to_string(i) << "\n";
    };
    data::gravaEmPedacos(t / "grande.csv", [&](data::TextoEmPedacos& o) { escreveLinhas(o, 50000); });
    std::string esperado;
    for (int i = 0; i < 50000; ++i) esperado += "linha " + std::to_string(i) + "\n";
    const std::string texto = le(t / "grande.csv");
    EXPECT_EQ(texto, esperado);
    EXPECT_EQ(data::textoInteiro([&](data::TextoEmPedacos& o) { escreveLinhas(o, 50000); }), esperado);

    EXPECT_THROW(data::gravaEmPedacos(t / "grande.csv",
                                      [&](data::TextoEmPedacos& o) {
                                          escreveLinhas(o, 50000);
                                          throw std::runtime_error("falha no meio");
                                      }),
                 std::runtime_error);
    EXPECT_EQ(le(t / "grande.csv"), texto);
    EXPECT_EQ(nomes(t), (std::vector<std::string>{"grande.csv"}));
}

TEST(ArquivoTemporario, PlantedTemporaryNamesAreNeverFollowed) {
    PastaTemp t;
    // Someone else plants links under the names a writer might pick, pointing at a file of theirs.
    escreve(t / "vitima", "intacto");
    for (const std::string& nome : std::vector<std::string>{".q1.json.tmp" + std::to_string(::getpid()), ".q1.json.tmp", "q1.json.tmp"})
        fs::create_symlink(t / "vitima", t.dir / nome);
    data::gravaArquivo(t / "q1.json", "saida");
    EXPECT_EQ(le(t / "vitima"), "intacto");
    EXPECT_EQ(le(t / "q1.json"), "saida");
}

TEST(ArquivoTemporario, RefusalsAndFailuresSayWhyAndLeaveNothing) {
    PastaTemp t;
    fs::create_directory(t.dir / "pasta");
    EXPECT_EQ(erroAoGravar(t / "pasta", "x"),
              "Não foi possível gravar o arquivo " + (t / "pasta") + ": já existe uma pasta com esse nome.");
    EXPECT_EQ(erroAoGravar(t / "nao/ha.json", "x"),
              "Não foi possível gravar o arquivo " + (t / "nao/ha.json") + ": a pasta " + (t / "nao") + " não existe.");
    // A copy of the full device: every write fails for lack of space.
    if (::mknod((t / "cheio").c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        EXPECT_EQ(erroAoGravar(t / "cheio", std::string(100000, 'x')),
                  "Não foi possível gravar o arquivo " + (t / "cheio") + ": não há espaço livre no disco.");
    }
    for (const std::string& n : nomes(t)) EXPECT_TRUE(n == "cheio" || n == "pasta") << n;
}

TEST(ArquivoTemporario, FifoAndDevicesAreWrittenThrough) {
    PastaTemp t;
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0600), 0);
    std::string lido;
    std::thread leitor([&] { lido = le(t / "fifo"); });
    data::gravaArquivo(t / "fifo", "pelo fifo");
    leitor.join();
    EXPECT_EQ(lido, "pelo fifo");
    struct stat st {};
    ::lstat((t / "fifo").c_str(), &st);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    if (::mknod((t / "nulo").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {
        data::gravaArquivo(t / "nulo", "some");
        ::lstat((t / "nulo").c_str(), &st);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

TEST(ArquivoTemporario, ReaderThatWentAwayIsAnError) {
    PastaTemp t;
    std::signal(SIGPIPE, SIG_IGN);
    ASSERT_EQ(::mkfifo((t / "fifo").c_str(), 0600), 0);
    const int leitor = ::open((t / "fifo").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(leitor, 0);
    data::ArquivoTemporario out(t / "fifo");
    ::close(leitor);
    try {
        out.escreve("ninguém lê");
        FAIL() << "escrita sem leitor não falhou";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("pipe fechado"), std::string::npos) << e.what();
    }
}

// A termination signal while a file is being written: the temporary file goes, nothing is put in
// place, and the process ends 128 + signal, whether the writer notices (it checks before each block)
// or stays stuck (the helper ends the process when the time allowed is over).
TEST(ArquivoTemporario, SignalDuringAWriteRemovesTheTemporaryFile) {
    for (bool preso : {false, true}) {
        SCOPED_TRACE(preso ? "stuck writer" : "writer that goes on");
        PastaTemp t;
        const pid_t filho = ::fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            data::preparaProcesso(1);
            try {
                data::ArquivoTemporario out(t / "q1.pdf");
                out.escreve("começo");
                ::kill(::getpid(), SIGTERM);
                if (preso) ::pause();
                for (;;) out.escreve("mais");
            } catch (const data::Interrompido&) {
                ::_exit(data::statusDoSinal(data::sinalRecebido()));
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(filho, &status, 0), filho);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 143);
        EXPECT_TRUE(nomes(t).empty()) << nomes(t)[0];
    }
}

}  // namespace
