/*
 * Turns a caught error into the Portuguese message box the user sees. classifica sorts an
 * exception into a kind with its text and a lost-connection flag. traduz then sends dataset errors
 * through a long chain of text rules, gives conversion errors and access violations fixed texts,
 * and passes everything else to the server rules. The rules pull names and values out of the
 * English text at fixed 1-based offsets through pos and copia. For the Outro kind, the exception
 * overload appends db::userCause as a Detalhe line when it differs from the raw text.
 */
#include "errors/traducao.h"

#include <cctype>

#include "data/base_dados.h"
#include "db/error.h"

namespace errors {
namespace {

const std::string A1 = "Atualize a estrutura dos arquivos!!!";
const std::string A2 = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";
const std::string CR = "\r";
const std::string DQ = "\"";
const std::string kFalhaConexao = "FALHA DE CONEXÃO. TENTE NOVAMENTE!!";

std::string maiusculas(std::string s) {
    // The cast keeps bytes above 0x7F, such as those of UTF-8 accented letters, from reaching
    // toupper as negative values.
    for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// 1-based position of sub in s, 0 when absent.
long pos(const std::string& sub, const std::string& s) {
    auto p = s.find(sub);
    return p == std::string::npos ? 0 : long(p) + 1;
}

// Characters of s from the 1-based position, at most n of them (a position before 1 counts as 1).
std::string copia(const std::string& s, long posicao, long n = long(std::string::npos >> 1)) {
    if (posicao < 1) posicao = 1;
    // A zero or negative count, or a start past the end, gives an empty string instead of reaching
    // substr.
    if (n <= 0 || posicao > long(s.size())) return {};
    return s.substr(size_t(posicao - 1), size_t(n));
}

std::string apara(const std::string& s) {
    size_t a = s.find_first_not_of(' ');
    // An empty or all-space string trims to empty; only spaces are removed, not tabs or line
    // breaks.
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool contem(const std::string& s, const char* sub) { return s.find(sub) != std::string::npos; }

Mensagem caixa(std::string texto, std::string titulo = "Atenção", Icone icone = Icone::Informacao) {
    Mensagem m;
    m.mostra = true;
    m.texto = std::move(texto);
    m.titulo = std::move(titulo);
    m.icone = icone;
    return m;
}

Mensagem comDetalhe(Mensagem m, const std::string& detalhe) {
    // An empty detail leaves the message unchanged; otherwise it is kept apart in detalhe and also
    // appended as its own line.
    if (detalhe.empty()) return m;
    m.detalhe = detalhe;
    m.texto += CR + "Detalhe: " + detalhe;
    return m;
}

Mensagem falhaConexao(const std::string& m) {
    // The raw text follows the fixed heading directly, and reconecta asks for the connection to be
    // reopened after the message closes.
    Mensagem r = caixa(kFalhaConexao + m);
    r.reconecta = true;
    return r;
}

// "X is not a valid value for field 'F'. The allowed range is A to B"
Mensagem faixa(const std::string& m) {
    // In "5 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100", a is 3.
    // The name starts 32 past a, after the phrase, a space and the quote. Its length b-a-35 stops
    // before the closing quote, the period and the space. The box shows 5, Percentual de Consumo,
    // 0 and 100.
    const long a = pos("is not a valid value for field", m);
    const long b = pos("The allowed range is", m);
    const long t = pos("to", m);
    const std::string valor = apara(copia(m, 1, a - 1));
    std::string campo = apara(copia(m, a + 32, b - a - 35));
    const std::string baixo = apara(copia(m, b + 20, t - b - 20));
    const std::string alto = apara(copia(m, t + 2));
    if (campo == "PercConsumo") campo = "Percentual de Consumo";
    else if (campo == "PercPerda") campo = "Percentual da Perda";
    return caixa("O Valor Informado de: <" + valor + "%> é Inválido!!  O Valor do Campo  <" + campo +
                 ">  deve estar entre  <" + baixo + ">  e  <" + alto + "%>");
}

Mensagem regrasDataset(const std::string& m) {
    // Upper-case copy for the case-insensitive checks; the offsets below still read the original
    // text.
    const std::string u = maiusculas(m);
    const long pField = pos("Field", m);
    // Names quoted after "Field": "<dataset>: Field '<name>' ..."
    auto tabela = [&] { return copia(m, 1, pField - 3); };
    auto campo = [&] {
        std::string resto = copia(copia(m, pField + 6), 2);
        return resto.substr(0, resto.find('\''));
    };
    if (pField && contem(u, "NOT FOUND"))
        return caixa("O Campo " + DQ + campo() + DQ + " não foi encontrado na tabela " + tabela() + "!! " + CR + A1 +
                         CR + A2 + CR + CR +
                         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                         "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.",
                     "ERRO DE ESTRUTURA");
    if (pField && contem(u, "IS NOT OF THE EXPECTED TYPE"))
        return caixa("O Tipo do Campo " + DQ + campo() + DQ + " foi modificado !!  " + CR + A1 + CR +
                         "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                         "\"Correção da Estrutura\"!!!" +
                         CR + CR +
                         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela "
                         "internet no site.",
                     "ERRO DE ESTRUTURA");
    // The exact text gets its own warning icon; texts that only contain it reach the later,
    // generic key-violation rule.
    if (m == "Key violation")
        return caixa("Não foi possível inserir este Registro. Violação de Chave!!", "Atenção", Icone::Aviso);
    if (m == "Master has detail records. Cannot delete or modify.")
        return caixa("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\r"
                     "Verifique e tente novamente...");
    if (contem(m, "a valid date")) return caixa("Data inválida, favor redigitá-la.");
    if (long p = pos("must have a value", m))
        return caixa("O Campo " + copia(m, 7, p - 8) + " deve ser preenchido!!");
    if (contem(m, "Record locked by another user"))
        return caixa("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                     "Verifique, ou tente mais tarde.");
    if (m == "Record/Key deleted") return caixa("Este registro foi excluído por outro usuário!!");
    if (contem(m, "Field value required")) {
        const long q = pos("Field:", m);
        return caixa("O Campo " + copia(m, q + 7, q + 27) + " deve ser preenchido!!");
    }
    if (m == "Cannot perform this operation on a closed dataset")
        return caixa("Um Arquivo utilizado por esta janela não está Aberto!!");
    if (contem(m, "There is no default printer currently selected"))
        return caixa("ATENÇÃO! Não existe impressora instalada ou definida como padrão.");
    if (contem(m, "Table does not exist")) return caixa("O Arquivo não existe. -> " + copia(m, pos("File:", m) + 6));
    if (contem(m, "Dataset not in edit or insert mode"))
        return caixa("O Arquivo não está em modo edição ou inserção!!");
    if (contem(m, "Cannot focus a disable"))
        return caixa("Não é possível focar uma janela invisível ou inexistente!!");
    if (contem(m, "empty dataset")) return caixa("Operação inválida em uma tabela vazia!!");
    if (contem(m, "Circular datalinks are not")) return caixa("Ocorreu um Circular Datalink!!");
    if (contem(m, "is not a valid floating point")) return caixa("Número inválido favor redigitá-lo!");
    if (contem(m, "Key violation")) return caixa("Violação de chave primária! Código já existe! Verifique! \r" + m);
    if (contem(m, "Invalid input value."))
        return caixa("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                     "conteúdo anterior");
    if (contem(m, "is not a valid value for field")) return faixa(m);
    // Any text containing UNABLE TO COMPLETE, in any case, takes the connection rule.
    if (contem(u, "UNABLE TO COMPLETE")) return falhaConexao(m);
    // Any other text is shown as it came; an empty one gives a default Mensagem, which is not
    // shown.
    if (!m.empty()) return caixa(m);
    return {};
}

// The name on the line after the server's words ("Table unknown\nTB_X\nAt line 1...").
std::string linhaSeguinte(const std::string& m, size_t inicio) {
    // Without a following line break, find gives npos and the rest of the text is taken.
    if (inicio >= m.size()) return {};
    return m.substr(inicio, m.find('\n', inicio) - inicio);
}

Mensagem regrasServidor(const std::string& m, bool conexaoPerdida) {
    const std::string u = maiusculas(m);
    if (auto p = u.find("TABLE UNKNOWN"); p != std::string::npos)
        return caixa("A Tabela " + DQ + linhaSeguinte(m, p + 14) + DQ + " não foi encontrada no banco de dados !! " +
                         CR + A1 + CR + A2 + CR + CR +
                         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                         "pelo atualizador automático ou pela internet no site. ",
                     "ERRO DE ESTRUTURA");
    if (auto p = u.find("COLUMN UNKNOWN"); p != std::string::npos) {
        // Eight skips UNKNOWN and its line break; the name is capped at 19999 characters.
        const size_t k = u.find("UNKNOWN");
        return caixa("O Campo " + DQ + linhaSeguinte(m, k + 8).substr(0, 19999) + DQ +
                         " não foi encontrado na tabela !! " + CR + A1 + CR + A2 + CR + CR +
                         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
                         "através do módulo \"atualizador automático via internet\" ou pelo site.",
                     "ERRO DE ESTRUTURA");
    }
    // The lost-connection flag wins over the message's words, but only after the two structure
    // rules.
    if (conexaoPerdida || contem(u, "UNABLE TO COMPLETE")) return falhaConexao(m);
    return caixa("O seguinte erro ocorreu...\rErro:" + m);
}

}  // namespace

Mensagem traduz(TipoErro tipo, const std::string& texto, bool sobDepurador, bool conexaoPerdida) {
    switch (tipo) {
    case TipoErro::Dataset: return regrasDataset(texto);
    case TipoErro::Conversao:
        return caixa("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
                     "O seguinte Erro Ocorreu:" +
                     texto);
    case TipoErro::ViolacaoAcesso:
        // Without a debugger an access violation returns the default Mensagem, so nothing is
        // shown.
        if (!sobDepurador) return {};
        return caixa("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo "
                     "que você está operando\r e contate seu representante...\r\r" +
                     texto);
    case TipoErro::Outro: break;
    }
    return regrasServidor(texto, conexaoPerdida);
}

ErroClassificado classifica(const std::exception& e) {
    // The casts are tried in order and the first match wins; std::invalid_argument also counts as
    // a conversion error.
    if (dynamic_cast<const db::DatasetError*>(&e)) return {TipoErro::Dataset, e.what()};
    if (dynamic_cast<const db::ConversionError*>(&e) || dynamic_cast<const std::invalid_argument*>(&e))
        return {TipoErro::Conversao, e.what()};
    if (auto* d = dynamic_cast<const db::DatabaseError*>(&e))
        return {TipoErro::Outro, e.what(), d->category() == db::ErrorCategory::ConnectionLost};
    return {TipoErro::Outro, e.what()};
}

Mensagem traduz(const std::exception& e, bool sobDepurador) {
    // A missing database keeps its own text and title, adds its detail and skips the rules.
    if (auto* nf = dynamic_cast<const data::DatabaseNotFound*>(&e)) {
        Mensagem m = caixa(nf->what(), data::DatabaseNotFound::kTitle);
        return comDetalhe(m, nf->detalhe());
    }
    const ErroClassificado c = classifica(e);
    Mensagem m = traduz(c.tipo, c.texto, sobDepurador, c.conexaoPerdida);
    // Hidden messages and kinds other than Outro are returned without a cause line.
    if (!m.mostra || c.tipo != TipoErro::Outro) return m;
    // Without a connection module the cause is built with an empty database path.
    const std::string banco = data::Tdm::exists() ? data::Tdm::current().databasePath() : std::string();
    const std::string causa = db::userCause(e, banco);
    // The cause is added only when it says more than the raw text already in the message.
    return causa == e.what() ? m : comDetalhe(m, causa);
}

std::string textoParaTerminal(const Mensagem& m) {
    std::string t;
    // A lone CR becomes a line feed, and the CR of a CR LF pair is dropped; "a" CR "b" and "a" CR
    // LF "b" both give "a" LF "b".
    for (size_t i = 0; i < m.texto.size(); ++i) {
        if (m.texto[i] != '\r') t += m.texto[i];
        else if (i + 1 >= m.texto.size() || m.texto[i + 1] != '\n') t += '\n';
    }
    return t;
}

}  // namespace errors
