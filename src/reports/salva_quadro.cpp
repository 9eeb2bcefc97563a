/*
 * Saves a computed statement to a file in the chosen format. PDF first makes sure a Qt GUI
 * application exists, then builds the report and hands it to gravaPdf. XLSX goes to gravaXlsx, and
 * CSV writes the bytes of comoCsv. PDF and CSV are written at the path of a
 * data::ArquivoTemporario and finished by its confirma(), which runs only after the write has
 * succeeded.
 */
#include "reports/salva_quadro.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "print/error.h"
#include "print/render.h"
#include "data/arquivo_temporario.h"
#include "data/tabelas_csv.h"

namespace reports {

// Lowercases a copy of the text. For unknown text it returns false and leaves formato as it was.
bool formatoDeTexto(const std::string& texto, FormatoArquivo& formato) {
    std::string t = texto;
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (t == "pdf") formato = FormatoArquivo::Pdf;
    else if (t == "xlsx") formato = FormatoArquivo::Xlsx;
    else if (t == "csv") formato = FormatoArquivo::Csv;
    else return false;
    return true;
}

void garanteAplicacaoGrafica() {
    // An existing application is reused unchanged, so the environment is adjusted only before the
    // first one is created.
    if (QCoreApplication::instance()) return;
    // The headless command never shows a window: draw off screen whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // A private runtime folder of our own, so Qt has nothing to warn about on standard error.
        const std::string pasta = "/tmp/runtime-saude-" + std::to_string(::getuid());
        ::mkdir(pasta.c_str(), 0700);
        struct stat st{};
        if (::stat(pasta.c_str(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & 0077) == 0)
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(pasta));
    }
    // argc and argv are static because QGuiApplication keeps referring to them while it lives. The
    // application is created once and never deleted.
    static int argc = 1;
    static char nome[] = "saude-quadros";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

void gravaPdf(RelatorioQuadro& relatorio, const std::string& caminho) {
    data::ArquivoTemporario temp(caminho);
    try {
        print::writePdf(relatorio.report(), QString::fromStdString(temp.caminho()));
    } catch (const print::Error&) {
        throw std::runtime_error(data::mensagemGravacao(caminho, "falha ao gravar o PDF na pasta de destino."));
    }
    temp.confirma();
}

std::string comoCsv(int quadro, const Tabelas& tabelas) {
    data::TabelasNomeadas lista;
    // Tables that are absent or null are skipped silently here, whereas montaRelatorio throws for
    // them.
    for (const std::string& nome : nomesTabelas(quadro))
        if (const auto it = tabelas.find(nome); it != tabelas.end() && it->second) lista.emplace_back(nome, it->second);
    return data::tabelasComoCsv(lista);
}

void salvaQuadro(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, const Entidade& entidade,
                 FormatoArquivo formato, const std::string& caminho) {
    // An invalid number is rejected before any format-specific work.
    if (!quadroValido(quadro)) throw std::invalid_argument("Quadro inválido: " + std::to_string(quadro));
    switch (formato) {
    case FormatoArquivo::Pdf: {
        garanteAplicacaoGrafica();
        auto rel = montaRelatorio(quadro, tabelas, textos, entidade);
        gravaPdf(*rel, caminho);
        return;
    }
    case FormatoArquivo::Xlsx:
        gravaXlsx(quadro, tabelas, textos, entidade, caminho);
        return;
    case FormatoArquivo::Csv: {
        const std::string bytes = comoCsv(quadro, tabelas);
        data::ArquivoTemporario temp(caminho);
        {
            // The stream is closed before its state is checked, so a failure while flushing also
            // raises the error.
            std::ofstream f(temp.caminho(), std::ios::binary | std::ios::trunc);
            f.write(bytes.data(), std::streamsize(bytes.size()));
            f.close();
            if (!f) throw std::runtime_error(data::mensagemGravacao(caminho, "falha de gravação."));
        }
        temp.confirma();
        return;
    }
    }
}

void salvaQuadro(int quadro, const Tabelas& tabelas, const TextosRelatorio& textos, FormatoArquivo formato,
                 const std::string& caminho) {
    // The folder is checked before the database is read for the entity block.
    data::ArquivoTemporario verifica(caminho);
    salvaQuadro(quadro, tabelas, textos, entidadeAtual(), formato, caminho);
}

}  // namespace reports
