/*
 * Traces where a figure in a computed statement table comes from. origemDoValor checks the cell
 * (quadro, table, 1-based row and a value column), reads its value, and then builds the result by
 * one of three routes. Quadro 5 cells and Quadro 1 title rows get a list of components: other
 * cells, each with a sign factor. An operation (sum, percentage or fifteen percent) then combines
 * the components into soma. Detail rows of Quadros 1 to 3 are handed to lancamentosDoDetalhe
 * instead. origemDaSoma builds the same shape for a total over chosen cells, and two functions
 * turn a result into MemTables that share the same five leading cell columns.
 */
#include "statements/origem_valor.h"

#include <algorithm>

#include "data/base_dados.h"
#include "statements/UClasseEnsinoQuadro1.h"
#include "statements/UClasseEnsinoQuadro5.h"
#include "statements/origem_lancamentos.h"
#include "statements/valores.h"

namespace statements {

const std::vector<std::string> kColunasLancamento = {
    "LINHA",    "PASSO",     "DATAE",  "BALCO",     "CODRE", "FUNCAO", "SUBFUNCAO", "CATEC", "FONGRUPO",
    "VINGRUPO", "VINCODIGO", "CODIGO", "FICHA_DES", "PKEMP", "DEBIT",  "CREDI",     "VALOR"};

// The Float fields in field order are the only columns a cell may name; validaCelula checks
// against this list and also prints it.
std::vector<std::string> colunasDeValor(const db::MemTable& t) {
    std::vector<std::string> c;
    for (const db::FieldDef& f : t.fields())
        if (f.type == db::FieldType::Float) c.push_back(f.name);
    return c;
}

namespace {

// These five columns, in this order, lead both the summary table and the components table.
void colunasDaCelula(db::MemTable& t) {
    t.addField("QUADRO", db::FieldType::Integer);
    t.addField("TABELA", db::FieldType::Text, 3);
    t.addField("LINHA", db::FieldType::Integer);
    t.addField("COLUNA", db::FieldType::Text, 20);
    t.addField("VALOR", db::FieldType::Float);
}

std::vector<std::pair<std::string, db::Value>> camposDaCelula(const Celula& c, const db::Value& valor) {
    return {{"QUADRO", c.quadro}, {"TABELA", c.tabela}, {"LINHA", int64_t(c.linha)}, {"COLUNA", c.coluna}, {"VALOR", valor}};
}

}  // namespace

db::MemTable resumoDaOrigem(const OrigemValor& o) {
    db::MemTable t("origem");
    colunasDaCelula(t);
    t.addField("SOMA", db::FieldType::Float);
    auto campos = camposDaCelula(o.celula, o.valor);
    // SOMA is null when no operation was found, which keeps "nothing to add up" apart from a sum
    // of zero.
    campos.emplace_back("SOMA", o.operacao == Operacao::Vazia ? db::Value() : db::Value(o.soma));
    t.append(campos);
    return t;
}

db::MemTable componentesComoTabela(const OrigemValor& o) {
    db::MemTable t("componentes");
    colunasDaCelula(t);
    t.addField("FATOR", db::FieldType::Integer);
    t.addField("DESCRICAO", db::FieldType::Text, 255);
    for (const Componente& k : o.componentes) {
        auto campos = camposDaCelula(k.celula, k.valor);
        campos.emplace_back("FATOR", k.fator);
        campos.emplace_back("DESCRICAO", k.descricao);
        t.append(campos);
    }
    return t;
}

namespace {

// Joins the items with ", " for error messages; an empty list gives an empty string.
std::string juntos(const std::vector<std::string>& itens) {
    std::string s;
    for (const std::string& i : itens) s += (s.empty() ? "" : ", ") + i;
    return s;
}

const db::MemTable& tabela(const TabelasCalculadas& t, const std::string& nome) {
    const auto it = t.find(nome);
    // A missing table is a logic error, not a CelulaInvalida, because the caller was expected to
    // compute every table of the quadro.
    if (it == t.end() || !it->second) throw std::logic_error("tabela não calculada: " + nome);
    return *it->second;
}

std::string aparado(const std::string& s) {
    const size_t a = s.find_first_not_of(' ');
    // Trims spaces only; a text of nothing but spaces gives an empty string.
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

std::string descricaoDaLinha(const db::MemTable& t, size_t r) {
    // An absent column reads as empty, so one function serves tables with and without CATEC, NOME
    // or TITULO.
    auto campo = [&](const char* nome) {
        for (const db::FieldDef& f : t.fields())
            if (f.name == nome) return textoDe(t.at(r, nome));
        return std::string();
    };
    // Detail rows become "SUBFUNCAO CATEC - NOME"; rows without CATEC fall back to their trimmed
    // TITULO.
    if (!campo("CATEC").empty()) return campo("SUBFUNCAO") + " " + campo("CATEC") + " - " + campo("NOME");
    return aparado(campo("TITULO"));
}

// Every row (1-based position) of a table that the predicate keeps, as components.
void componentesOnde(OrigemValor& o, int quadro, const std::string& nome, const db::MemTable& t,
                     const std::string& coluna, int fator, const std::function<bool(const db::MemTable&, size_t)>& f) {
    // Positions are stored as r + 1 because Celula rows are 1-based, as validaCelula enforces.
    // Every matching row is kept, so duplicate SEQs add more than one component.
    for (size_t r = 0; r < t.size(); ++r)
        if (f(t, r)) o.componentes.push_back({{quadro, nome, r + 1, coluna}, t.at(r, coluna), fator, descricaoDaLinha(t, r)});
}

std::function<bool(const db::MemTable&, size_t)> seqIgual(int seq) {
    return [seq](const db::MemTable& t, size_t r) {
        const db::Value& v = t.at(r, "SEQ");
        // A null SEQ never matches, so rows without a SEQ are never pulled in.
        return !v.isNull() && v.asInt() == seq;
    };
}

// A title row's formula as the computation applies it: each operand (a SEQ) brought in by the
// operation that follows it.
void componentesQ1(const db::MemTable& q1, size_t linha, const std::string& coluna, OrigemValor& o) {
    const std::string formula = TEnsinoQ1::Formula(int(q1.at(linha, "SEQ").asInt()));
    // An empty formula leaves the operation and the components untouched, so soma comes out as 0.
    if (formula.empty()) return;
    o.operacao = Operacao::Soma;
    std::string operando;
    for (char ch : formula) {
        // Every non-operator character builds up the operand, and each operator closes the operand
        // before it. For "10+11-", SEQ 10 gets factor +1 and SEQ 11 gets factor -1; any text after
        // the last operator is not read.
        if (ch != '+' && ch != '-' && ch != '*' && ch != '/') {
            operando += ch;
            continue;
        }
        if (ch == '*' || ch == '/') throw std::logic_error("fórmula que não é uma soma: " + formula);
        componentesOnde(o, 1, "Q1", q1, coluna, ch == '+' ? 1 : -1, seqIgual(std::stoi(operando)));
        operando.clear();
    }
}

void componentesQ5(const Celula& c, const TabelasCalculadas& t, OrigemValor& o) {
    const db::MemTable& q1 = tabela(t, "Q1");
    // The tables B and C below are indexed by the cell's 0-based row.
    const size_t r = c.linha - 1;
    const int total = TEnsinoQ5::kLinhaTotalQ1;
    if (c.tabela == "Q5A") {
        o.operacao = Operacao::Soma;
        // LinhasA().at(r) throws out_of_range for a row past its list.
        componentesOnde(o, 1, "Q1", q1, TEnsinoQ5::ColunaQ1(c.coluna), 1, seqIgual(TEnsinoQ5::LinhasA().at(r).seq));
        return;
    }
    if (c.tabela == "Q5B") {
        o.operacao = Operacao::QuinzePorCento;
        // One component: Quadro 1's total line, which somaDosComponentes scales to 15%.
        componentesOnde(o, 1, "Q1", q1, TEnsinoQ5::ColunaQ1(c.coluna), 1, seqIgual(total));
        return;
    }
    const db::MemTable& q3 = tabela(t, "Q3");
    if (c.coluna.ends_with("_PER")) {
        // The line's own amount against the revenue base of Quadro 1's total line.
        const std::string valor = c.coluna.substr(0, c.coluna.size() - 4);
        // The order matters: the line's own amount must be pushed first and the Quadro 1 base
        // second, because Percentual divides component 0 by component 1.
        o.operacao = Operacao::Percentual;
        o.componentes.push_back({{5, "Q5C", c.linha, valor}, tabela(t, "Q5C").at(r, valor), 1,
                                 descricaoDaLinha(tabela(t, "Q5C"), r)});
        // The appropriation against the updated forecast (table B's first base), the rest against
        // the collected revenue (its second).
        componentesOnde(o, 1, "Q1", q1, TEnsinoQ5::ColunaQ1(valor == "DOTACAO" ? "VALOR1" : "VALOR2"), 1,
                        seqIgual(total));
        return;
    }
    o.operacao = Operacao::Soma;
    // Quadro 3 keeps the appropriation in its ATUALIZADO column, so DOTACAO is read from there.
    const std::string col3 = c.coluna == "DOTACAO" ? "ATUALIZADO" : c.coluna;
    // Row 1 adds Quadro 3's own-resource rows. Rows 2 and 3 subtract that quadro's deductions 0
    // and 1. Any later row sums the same column over table C's first three rows.
    if (r == 0)
        componentesOnde(o, 3, "Q3", q3, col3, 1,
                        c.coluna == "DOTACAO" ? TEnsinoQ5::RecursoProprio : TEnsinoQ5::ProprioVinculo3);
    else if (r == 1 || r == 2)
        componentesOnde(o, 3, "Q3", q3, col3, -1,
                        [r](const db::MemTable& t3, size_t k) { return TEnsinoQ5::Deducao(int(r) - 1, t3, k); });
    else
        for (size_t k = 0; k < 3; ++k)
            o.componentes.push_back({{5, "Q5C", k + 1, c.coluna}, tabela(t, "Q5C").at(k, c.coluna), 1,
                                     descricaoDaLinha(tabela(t, "Q5C"), k)});
}

double somaDosComponentes(const OrigemValor& o) {
    // A missing component reads as 0.0, so Percentual or QuinzePorCento with too few components
    // still returns a number.
    auto v = [&](size_t i) { return o.componentes.size() > i ? valorDe(o.componentes[i].valor) : 0.0; };
    switch (o.operacao) {
    case Operacao::Soma: {
        double s = 0;
        for (const Componente& k : o.componentes) s += k.fator * valorDe(k.valor);
        return r2(s);
    }
    case Operacao::Percentual:
        // For example, 25 against a base of 200 gives 12.5; a zero base gives 0 rather than a
        // division by zero.
        return v(1) == 0 ? 0.0 : r2(v(0) / v(1) * 100);
    case Operacao::QuinzePorCento:
        // For example, a total of 1000 gives 150.
        return r2(v(0) * 15 / 100);
    default:
        return 0;
    }
}

}  // namespace

void validaCelula(const Celula& c, const TabelasCalculadas& tabelas) {
    std::vector<std::string> nomes;
    try {
        // An unknown quadro surfaces as invalid_argument and is rethrown as CelulaInvalida,
        // listing the valid numbers.
        nomes = definicaoQuadro(c.quadro).tabelas;
    } catch (const std::invalid_argument&) {
        throw CelulaInvalida("Quadro inválido: " + std::to_string(c.quadro) + " (" + textoNumerosQuadros() + ")");
    }
    if (std::find(nomes.begin(), nomes.end(), c.tabela) == nomes.end())
        throw CelulaInvalida("Tabela inválida: " + c.tabela + " (o quadro " + std::to_string(c.quadro) + " tem " +
                             juntos(nomes) + ")");
    const db::MemTable& t = tabela(tabelas, c.tabela);
    // The row must be 1 to size(); an empty table gets its own message, since no row is valid in
    // that period.
    if (c.linha < 1 || c.linha > t.size())
        throw CelulaInvalida("Linha inválida: " + std::to_string(c.linha) + " (a tabela " + c.tabela +
                             (t.isEmpty() ? " não tem linhas neste período)" : " tem as linhas 1 a " + std::to_string(t.size()) + ")"));
    const std::vector<std::string> colunas = colunasDeValor(t);
    if (std::find(colunas.begin(), colunas.end(), c.coluna) == colunas.end())
        throw CelulaInvalida("Coluna inválida: " + c.coluna + " (a tabela " + c.tabela + " tem os valores " +
                             juntos(colunas) + ")");
}

OrigemValor origemDoValor(const Celula& c, const TabelasCalculadas& tabelas, const ParametrosQuadro& p) {
    validaCelula(c, tabelas);
    OrigemValor o;
    o.celula = c;
    const db::MemTable& t = tabela(tabelas, c.tabela);
    const size_t r = c.linha - 1;
    o.valor = t.at(r, c.coluna);
    // The result then keeps the default operation and has no components.
    if (o.valor.isNull()) return o;  // a cell the statement leaves empty

    if (c.quadro == 5) {
        componentesQ5(c, tabelas, o);
    } else if (c.quadro == 1 && t.at(r, "RECEITA").isNull()) {
        componentesQ1(t, r, c.coluna, o);  // a title row: its formula, or nothing
    } else {
        lancamentosDoDetalhe(c.quadro, t, r, c.coluna, p, o);
        // lancamentosDoDetalhe fills soma itself, so this branch returns before somaDosComponentes
        // can overwrite it.
        return o;
    }
    o.soma = somaDosComponentes(o);
    return o;
}

OrigemValor origemDaSoma(const std::vector<Celula>& parcelas, const TabelasCalculadas& tabelas) {
    // Without any cells there is no quadro, table or column to name the total by.
    if (parcelas.empty()) throw std::logic_error("total sem parcelas");
    OrigemValor o;
    const Celula& um = parcelas.front();
    // Row 0 marks a total that is not a row of any table.
    o.celula = {um.quadro, um.tabela, 0, um.coluna};
    o.operacao = Operacao::Soma;
    double total = 0;
    for (const Celula& c : parcelas) {
        validaCelula(c, tabelas);
        const db::MemTable& t = tabela(tabelas, c.tabela);
        o.componentes.push_back({c, t.at(c.linha - 1, c.coluna), 1, descricaoDaLinha(t, c.linha - 1)});
        total += valorDe(t.at(c.linha - 1, c.coluna));
    }
    o.valor = r2(total);
    // Every factor here is 1, so soma adds the same values that make up valor.
    o.soma = somaDosComponentes(o);
    return o;
}

}  // namespace statements
