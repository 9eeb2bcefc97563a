// Orchestrates the demo build: folders, database file, tables, reference data, journal, settings.
#include "demo/base_demo.h"

#include <chrono>
#include <filesystem>
#include <set>

#include "data/ini.h"
#include "data/plataforma.h"
#include "db/connection.h"
#include "demo/catalogo.h"
#include "demo/diario.h"
#include "demo/entidade.h"
#include "demo/logo.h"
#include "demo/modo_escrita.h"
#include "demo/schema.h"

namespace fs = std::filesystem;

namespace demo {

namespace {

// Empty text is stored as NULL, so no column receives an empty string; a null char pointer gives
// NULL too.
db::Value texto(const std::string& s) { return s.empty() ? db::Value() : db::Value(s); }
db::Value texto(const char* s) { return s ? texto(std::string(s)) : db::Value(); }
// Key 0 means no key and becomes NULL.
db::Value chave(int n) { return n ? db::Value(n) : db::Value(); }
// Cents scaled by ten to the minus two: 12345 becomes 123.45.
db::Value centavos(int64_t v) { return db::Decimal{v, -2}; }
db::Value centavos(const std::optional<int64_t>& v) { return v ? centavos(*v) : db::Value(); }

// Absolute, normalized and always ending in a slash, so callers append "ARQ..." directly;
// "x/../dbs" under /work becomes "/work/dbs/".
std::string pastaAbsoluta(const std::string& pasta) {
    std::string p = fs::absolute(fs::path(pasta)).lexically_normal().string();
    if (p.empty() || p.back() != '/') p += '/';
    return p;
}

void insereNomes(db::Transaction& t, bool planoNovo) {
    auto fon = t.prepare("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES (?, ?)");
    for (const auto& f : fontesGrupo()) fon.execute({f.codigo, f.nome});
    auto vin = t.prepare("INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES (?, ?, ?)");
    for (const auto& v : vinculos()) vin.execute({v.grupo, v.codigo, v.nome});
    auto cat = t.prepare("INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)");
    for (const auto& c : categorias()) cat.execute({c.codigo, c.nome});
    auto sub = t.prepare("INSERT INTO TABSUBFUNCAO (SUBFUNCAO, NOME) VALUES (?, ?)");
    for (const auto& s : subfuncoes()) sub.execute({s.codigo, s.nome});

    // Revenue chart: analytic codes carry their forecast; the digits-only key is already filled,
    // as the accounting system keeps it.
    auto rec = t.prepare("INSERT INTO RECTAB (CODRE, NOMRE, CODRENUMERO, TIPO, PREVISAO) VALUES (?, ?, ?, ?, ?)");
    // Each chart line is analytic when some revenue's punctuated code, in the plan chosen by
    // planoNovo, equals it; its forecast is the sum of every such revenue's initial forecast.
    for (const auto& r : receitasSinteticas(planoNovo)) {
        const std::string c = r.codigo;
        int64_t previsao = 0;
        bool analitica = false;
        for (const Receita& x : receitas())
            if (codigoPontuado(x.codigo(planoNovo)) == c) analitica = true, previsao += x.previsaoInicial;
        // Assumes the form NNNN.NN.NN.NN and keeps the digit groups: "1112.01.11.00" becomes
        // "1112011100"; a code shorter than 13 characters makes substr throw.
        const std::string numero = c.substr(0, 4) + c.substr(5, 2) + c.substr(8, 2) + c.substr(11, 2);
        // Synthetic lines get TIPO "S" and a NULL forecast, analytic ones "A" and the summed
        // forecast.
        rec.execute({c, r.nome, numero, analitica ? "A" : "S", analitica ? centavos(previsao) : db::Value()});
    }

    auto des = t.prepare(
        "INSERT INTO DESDIS (FICHA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, MODALIDADE, FONGRUPO, "
        "VINGRUPO, VINCODIGO, DOTACAO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Only the earmarking fields pass through texto, so an empty group or code is stored as NULL
    // while the other fields go in as given.
    for (const Ficha& f : fichas())
        des.execute({f.ficha, f.orgao, f.unidade, f.funcao, f.subfuncao, f.programa, f.projativ, f.catec, f.modalidade,
                     f.fongrupo, texto(f.vingrupo), texto(f.vincodigo), centavos(f.dotacao)});
    // Last year's commitments hang on a line that keeps only their modality.
    des.execute({kFichaRestos, "02", "021", nullptr, nullptr, nullptr, nullptr, nullptr, "90", nullptr, nullptr, nullptr, nullptr});
}

void insereEntidade(db::Transaction& t, int ano) {
    std::string cols, marcas;
    std::vector<db::Value> valores;
    // Columns and placeholders are built from the same pairs in the same order, so the i-th "?"
    // binds the i-th value; three pairs give "A, B, C" and "?, ?, ?".
    for (const auto& [coluna, valor] : linhaCadcli(ano)) {
        cols += (cols.empty() ? "" : ", ") + coluna;
        marcas += marcas.empty() ? "?" : ", ?";
        valores.push_back(valor);
    }
    t.execute("INSERT INTO CADCLI (" + cols + ") VALUES (" + marcas + ")", valores);
    // The logo is stored as a blob, with MOSTRA set to "S".
    t.execute("INSERT INTO LOGO (LOGO, MOSTRA) VALUES (?, ?)", {db::Blob{logoBmp()}, "S"});
}

// Writes the journal and the commitments through two statements prepared once.
class GravaDiario : public DestinoDiario {
public:
    // Both statements are prepared on the caller's transaction, so this writer must not outlive
    // it, and its rows become visible only when that transaction commits.
    explicit GravaDiario(db::Transaction& t)
        : diario_(t.prepare("INSERT INTO CONDIA_TCE (CODIGO, DATAE, BALCO, DEBIT, CREDI, CODRE, CDFUNCAO, CDSUBFUNCAO, CDCATEC, "
                            "FONGRUPO, VINGRUPO, VINCODIGO, FICHA_DES, PKEMP, HISTORICO) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
          despes_(t.prepare("INSERT INTO DESPES (PKEMP, NUMEMP, DATAEMP, FICHA, CATEC, CATEC_ANT, CFPRO_ANT, FORNECEDOR, VALOR, "
                            "HISTORICO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")) {}

    void lancamento(const Lancamento& l) override {
        // CODIGO numbers the journal rows 1, 2, 3 in call order through the pre-increment, leaving
        // linhas equal to the number of rows written.
        diario_.execute({int64_t(++linhas), l.data, l.balco, centavos(l.debito), centavos(l.credito), texto(l.codre),
                         texto(l.cdfuncao), texto(l.cdsubfuncao), texto(l.cdcatec), texto(l.fongrupo), texto(l.vingrupo),
                         texto(l.vincodigo), chave(l.fichaDes), chave(l.pkemp), texto(l.historico)});
    }
    void empenho(const Empenho& e) override {
        // Counts commitments for the result that criaBaseDemo returns.
        ++empenhos;
        despes_.execute({e.pkemp, e.numemp, e.data, chave(e.ficha), texto(e.catec), texto(e.catecAnt), texto(e.cfproAnt),
                         texto(e.fornecedor), centavos(e.valor), texto(e.historico)});
    }

    long linhas = 0;
    long empenhos = 0;

private:
    db::PreparedStatement diario_;
    db::PreparedStatement despes_;
};

void gravaIni(const std::string& pasta, int ano) {
    data::IniFile ini(data::plataforma::achaArquivo(pasta, "VELT.INI"));
    ini.writeString("VELT", "Ano", std::to_string(ano));
    // pasta already ends in a slash, so the stored database path does too.
    ini.writeString("VELT", "Caminho_Base_Dados", pasta);
    ini.writeString("VELT", "Servidor", "");
    ini.writeString("VELT", "DLL", "");
}

double segundos(std::chrono::steady_clock::time_point desde) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

}  // namespace

std::string arquivoBaseDemo(const std::string& pasta, int ano) {
    const std::string a = std::to_string(ano);
    // Folder "x" and year 2019 give "<absolute x>/ARQ2019/VELT2019.FDB".
    return pastaAbsoluta(pasta) + "ARQ" + a + "/VELT" + a + ".FDB";
}

ResultadoDemo criaBaseDemo(const OpcoesDemo& o) {
    const auto inicio = std::chrono::steady_clock::now();
    // Year and journal size are checked before anything touches the disk; the minimum journal size
    // depends on the year.
    if (o.ano < kAnoMinimo || o.ano > kAnoMaximo)
        throw OpcaoInvalida("Ano inválido: informe um ano entre " + std::to_string(kAnoMinimo) + " e " +
                                    std::to_string(kAnoMaximo) + ".");
    const long minimo = lancamentosMinimos(o.ano);
    if (o.lancamentos < minimo || o.lancamentos > kLancamentosMaximo)
        throw OpcaoInvalida("Número de lançamentos inválido: informe de " + std::to_string(minimo) + " a " +
                                    std::to_string(kLancamentosMaximo) + ".");

    ResultadoDemo r;
    const std::string pasta = pastaAbsoluta(o.pasta);
    r.arquivoBase = arquivoBaseDemo(o.pasta, o.ano);
    // An existing file is refused here; the create below also fails if one appears in between.
    if (fs::exists(r.arquivoBase))
        throw BaseExistente("A base de dados " + r.arquivoBase +
                            " já existe e não será sobrescrita. Escolha outra pasta ou remova o arquivo.");
    // Creates the ARQ<ano> folder and any missing parent.
    fs::create_directories(fs::path(r.arquivoBase).parent_path());

    db::Connection conexao;
    db::ConnectOptions opcoes;
    opcoes.database = r.arquivoBase;
    conexao.create(opcoes);  // fails, touching nothing, if the file appeared meanwhile
    try {
        criaEsquema(conexao);
        // The connection is closed around each change of write mode, so escritaSincrona is only
        // called with no connection open: off while filling, back on at the end.
        conexao.close();
        escritaSincrona(r.arquivoBase, false);
        conexao.open(opcoes);
        db::Transaction t(conexao);
        // Years after 2017 take the new revenue plan.
        insereNomes(t, o.ano > 2017);
        insereEntidade(t, o.ano);
        // The journal time covers writing the journal, the commitments and the commit of the whole
        // transaction.
        const auto inicioDiario = std::chrono::steady_clock::now();
        GravaDiario grava(t);
        // Names, entity, journal and commitments all go in one transaction, committed only after
        // the journal is complete.
        geraDiario(o.ano, o.lancamentos, grava);
        t.commit();
        r.segundosDiario = segundos(inicioDiario);
        r.lancamentos = grava.linhas;
        r.empenhos = grava.empenhos;
        conexao.close();
        escritaSincrona(r.arquivoBase, true);
    } catch (...) {
        conexao.close();
        std::error_code ec;
        fs::remove(r.arquivoBase, ec);
        throw;
    }
    // VELT.INI is written only after the database is complete and back to synchronous writes.
    gravaIni(pasta, o.ano);
    r.arquivoIni = data::plataforma::achaArquivo(pasta, "VELT.INI");
    r.segundosTotal = segundos(inicio);
    return r;
}

}  // namespace demo
