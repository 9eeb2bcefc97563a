#include "statements/calculo_quadros.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <tuple>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "data/base_dados.h"
#include "data/consulta.h"
#include "statements/quadros.h"
#include "statements/valores.h"

namespace statements {

const char* const kMsgPeriodoRecusado =
    "A data final informada para calculo do relatório é maior que a ultima data encontrada nos \r"
    "lançamentos do Diário TAVREX, esse quadro só poderá ser gerado no período informado após \r"
    "efetuar os lançamentos de rotina para o mesmo período!";
const char* const kFocoPeriodoRecusado = "evDataFim";

const char* const kMsgInicioAposFim = "A data inicial informada é posterior à data final. Corrija o período.";

std::string msgDataForaDoExercicio(bool dataInicial, int exercicio) {
    return std::string(dataInicial ? "A data inicial" : "A data final") + " informada está fora do exercício de " +
           std::to_string(exercicio) + " da base de dados. Informe uma data desse exercício.";
}

std::string msgExercicioInvalido(const std::string& exercicio) {
    return "O exercício da base de dados ('" + exercicio +
           "', campo MEXER do cadastro da entidade) não é um ano entre 1900 e 2100. Corrija o cadastro da entidade "
           "antes de gerar o quadro.";
}

namespace {

// The digits-only revenue key, rewritten only where it differs, so a refresh that finds the keys
// already right changes (and locks) nothing.
const char* kExpressaoChaveReceita =
    "CAST(SUBSTRING(RECTAB.CODRE FROM 1 FOR 4)||  SUBSTRING(RECTAB.CODRE FROM 6 FOR 2)||  "
    "SUBSTRING(RECTAB.CODRE FROM 9 FOR 2)||  SUBSTRING(RECTAB.CODRE FROM 12 FOR 2) AS VARCHAR(13))";

// Another user refreshing at the same moment makes our update wait and then conflict; by then the
// keys are mostly right, so a new attempt has little or nothing left to change.
constexpr int kTentativasChaveReceita = 60;

void renovaChaveReceita() {
    const std::string sql = std::string("UPDATE RECTAB SET RECTAB.CODRENUMERO = ") + kExpressaoChaveReceita +
                            " WHERE RECTAB.CODRENUMERO IS DISTINCT FROM " + kExpressaoChaveReceita;
    for (int tentativa = 1;; ++tentativa) {
        try {
            data::Tdm::current().qrAtualizaExecuta(sql);
            return;
        } catch (const db::DatabaseError& e) {
            if (!db::isUpdateConflict(e) || tentativa >= kTentativasChaveReceita) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(5 * std::min(tentativa, 20)));
        }
    }
}

bool dataAntes(const db::Date& a, const db::Date& b) {
    return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

std::string exercicioDo(const Periodo& p) {
    return p.exercicio.empty() ? data::Tdm::current().cliente("MEXER") : p.exercicio;
}

ParametrosQuadro parametrosDoAno(const Periodo& p, int ano, const std::string& tipo) {
    ParametrosQuadro parametros;
    parametros.Exercicio = std::to_string(ano);
    parametros.DataIni = dataSql(p.ini);
    parametros.DataFim = dataSql(p.fim);
    parametros.Divisor = p.grUnidIndex != 0 ? 1000 : 1;
    parametros.tipo = tipo;
    return parametros;
}

// Step 1, and step 2 but the journal's coverage of the period (read by calcula); on success the
// parameters of the computation (step 4).
std::optional<ParametrosQuadro> confereDatas(CanalMensagens& canal, const Periodo& p, const std::string& tipo) {
    canal.LimparMsgs();
    const std::string exercicio = exercicioDo(p);
    const std::optional<int> ano = anoDoExercicio(exercicio);
    if (!ano) {
        canal.recusa(msgExercicioInvalido(exercicio), "");
        return std::nullopt;
    }
    if (p.fim.year != *ano) {
        canal.recusa(msgDataForaDoExercicio(false, *ano), "evDataFim");
        return std::nullopt;
    }
    if (p.ini.year != *ano) {
        canal.recusa(msgDataForaDoExercicio(true, *ano), "evDataIni");
        return std::nullopt;
    }
    if (dataAntes(p.fim, p.ini)) {
        canal.recusa(kMsgInicioAposFim, "evDataIni");
        return std::nullopt;
    }
    return parametrosDoAno(p, *ano, tipo);
}

}  // namespace

ParametrosQuadro parametrosDoPeriodo(const Periodo& p, const std::string& tipo) {
    const std::string exercicio = exercicioDo(p);
    const std::optional<int> ano = anoDoExercicio(exercicio);
    if (!ano) throw std::invalid_argument(msgExercicioInvalido(exercicio));
    return parametrosDoAno(p, *ano, tipo);
}

std::optional<int> anoDoExercicio(const std::string& exercicio) {
    const size_t a = exercicio.find_first_not_of(' ');
    if (a == std::string::npos) return std::nullopt;
    const std::string t = exercicio.substr(a, exercicio.find_last_not_of(' ') - a + 1);
    if (t.size() != 4 || t.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    const int ano = std::stoi(t);
    if (ano < 1900 || ano > 2100) return std::nullopt;
    return ano;
}

bool periodoCoberto(const db::Date& fim) { return periodoCoberto(data::Tdm::current().Conexao, fim); }

bool periodoCoberto(db::Connection& conexao, const db::Date& fim) {
    db::MemTable ultima("qrAtualiza");
    data::abreConsulta(conexao, ultima, "SELECT MAX(DATAE) AS \"DATA\" FROM CONDIA_TCE");
    if (ultima.isEmpty()) return false;
    const db::Value& v = ultima.at(0, 0);
    if (v.isNull()) return false;
    const db::Date data = v.asDate();
    if (data.year == 0) return false;
    return fim.month <= data.month;
}

namespace {

void esvazia(const std::vector<SaidaQuadro>& saidas) {
    for (const SaidaQuadro& s : saidas)
        for (db::MemTable* t : s.tabelas) t->clear();
}

// Tables of their own, with the columns of the given ones, for a computation whose result replaces
// the given tables only once it is accepted.
class TabelasApartadas {
public:
    explicit TabelasApartadas(const std::vector<SaidaQuadro>& dadas) : dadas_(dadas), novas_(dadas.size()) {
        for (size_t i = 0; i < dadas.size(); ++i) {
            novas_[i].reserve(dadas[i].tabelas.size());  // the pointers below stay valid
            saidas_.push_back({dadas[i].divisor, {}});
            for (const db::MemTable* t : dadas[i].tabelas) {
                db::MemTable& nova = novas_[i].emplace_back(t->name());
                for (const db::FieldDef& f : t->fields()) nova.addField(f.name, f.type, f.size);
                saidas_[i].tabelas.push_back(&nova);
            }
        }
    }
    const std::vector<SaidaQuadro>& saidas() const { return saidas_; }
    void substitui() {
        for (size_t i = 0; i < dadas_.size(); ++i)
            for (size_t k = 0; k < dadas_[i].tabelas.size(); ++k) *dadas_[i].tabelas[k] = std::move(novas_[i][k]);
    }

private:
    const std::vector<SaidaQuadro>& dadas_;
    std::vector<std::vector<db::MemTable>> novas_;
    std::vector<SaidaQuadro> saidas_;
};

// The rows a computation reads are freed when it ends, but the allocator keeps their pages, scattered
// among what stays in use, and the next computation grows past them: on a journal of 1,000,000 entries
// the four Quadros in a row needed 111 MB where the largest alone needs 88. The pages go back here.
struct DevolveMemoriaAoFim {
    ~DevolveMemoriaAoFim() {
#ifdef __GLIBC__
        malloc_trim(0);
#endif
    }
};

bool calcula(int numero, CanalMensagens& canal, const std::vector<db::MemTable*>& tabelas, const Periodo& periodo,
             const std::string& tipo, const std::vector<db::MemTable*>& emReais = {}) {
    const DevolveMemoriaAoFim devolve;
    const std::optional<ParametrosQuadro> p = confereDatas(canal, periodo, tipo);
    if (!p) return false;
    auto recusa = [&] {
        canal.recusa(kMsgPeriodoRecusado, kFocoPeriodoRecusado);
        return false;
    };
    std::vector<SaidaQuadro> saidas = {{p->Divisor, tabelas}};
    if (!emReais.empty()) saidas.push_back({1, emReais});
    if (numero == 1) {
        // Quadro 1 refreshes the revenue keys for an accepted period only: its period is checked first.
        if (!periodoCoberto(periodo.fim)) return recusa();
        renovaChaveReceita();
        esvazia(saidas);
        definicaoQuadro(numero).calcula(*p, saidas, nullptr);
        return true;
    }
    // Whether the journal covers the period is read on a connection of its own while the statement
    // computes: both read the whole journal, and side by side they take the time of one. The tables
    // are computed apart and replace the given ones only for an accepted period, so a refusal
    // empties nothing.
    TabelasApartadas novas(saidas);
    data::ConexaoAuxiliar outra;
    auto coberto = std::async(std::launch::async, [&] { return periodoCoberto(outra.conexao(), periodo.fim); });
    try {
        definicaoQuadro(numero).calcula(*p, novas.saidas(), nullptr);
    } catch (...) {
        // A period the journal does not cover is what the user must hear of, not what it made fail.
        bool recusado = false;
        try {
            recusado = !coberto.get();
        } catch (...) {
        }
        if (recusado) return recusa();
        throw;
    }
    if (!coberto.get()) return recusa();
    novas.substitui();
    return true;
}

}  // namespace

bool calculaQuadro1(CanalMensagens& canal, db::MemTable& cdsQ1, const Periodo& p) {
    return calcula(1, canal, {&cdsQ1}, p, "O");
}

bool calculaQuadro2(CanalMensagens& canal, db::MemTable& cdsQ2, const Periodo& p, const std::string& tipo) {
    return calcula(2, canal, {&cdsQ2}, p, tipo);
}

bool calculaQuadro3(CanalMensagens& canal, db::MemTable& cdsQ3, const Periodo& p) {
    return calcula(3, canal, {&cdsQ3}, p, "O");
}

bool calculaQuadro5(CanalMensagens& canal, db::MemTable& a, db::MemTable& b, db::MemTable& c, const Periodo& p) {
    return calcula(5, canal, {&a, &b, &c}, p, "O");
}

TabelasQuadro::TabelasQuadro(int numero) : numero_(numero) {
    for (const std::string& n : nomes()) tabelas_.emplace_back("cds" + n);
}

std::vector<std::string> TabelasQuadro::nomes() const { return definicaoQuadro(numero_).tabelas; }

db::MemTable& TabelasQuadro::tabela(const std::string& nome) {
    for (db::MemTable& t : tabelas_)
        if (t.name() == "cds" + nome) return t;
    throw std::out_of_range("Tabela inexistente: " + nome);
}

void TabelasQuadro::calculaAceito(const ParametrosQuadro& p, TabelasQuadro* emReais, db::Connection* conexao) {
    if (emReais && emReais->numero_ != numero_) throw std::invalid_argument("Tabelas de outro Quadro");
    std::vector<SaidaQuadro> saidas = {{p.Divisor, todas()}};
    if (emReais) saidas.push_back({1, emReais->todas()});
    esvazia(saidas);
    definicaoQuadro(numero_).calcula(p, saidas, conexao);
}

std::vector<db::MemTable*> TabelasQuadro::todas() {
    std::vector<db::MemTable*> tabelas;
    for (db::MemTable& t : tabelas_) tabelas.push_back(&t);
    return tabelas;
}

bool TabelasQuadro::calcula(CanalMensagens& canal, const Periodo& p, const std::string& tipo, TabelasQuadro* emReais) {
    if (emReais && emReais->numero_ != numero_) throw std::invalid_argument("Tabelas de outro Quadro");
    return statements::calcula(numero_, canal, todas(), p, tipo, emReais ? emReais->todas() : std::vector<db::MemTable*>{});
}

}  // namespace statements
