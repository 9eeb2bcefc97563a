/*
 * Checks errors::traduz, which turns an error into a Mensagem with a title, text and icon, plus
 * whether to show it and whether to reconnect. Fixed English dataset messages map to Portuguese
 * texts. Structure errors from datasets, MemTables and the engine get the title ERRO DE ESTRUTURA
 * and upgrade advice. Lost connections ask for reconnection, and other exception types get generic
 * wrappers. ErrosDoServidor makes a real database so that engine errors are tested as the engine
 * raises them.
 */
#include "errors/traducao.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "db/connection.h"
#include "db/mem_table.h"

using namespace errors;

namespace {

// These two advice lines follow the first sentence of every structure-error text, joined with
// "\r".
const std::string A1 = "Atualize a estrutura dos arquivos!!!";
const std::string A2 = "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!";

}  // namespace

TEST(Traducao, DatasetRules) {
    // The icon defaults to Informacao, so only the plain key violation entry sets one, Aviso.
    struct Caso {
        std::string m, texto;
        Icone icone = Icone::Informacao;
    };
    // Matching is exact on the text. "Key violation" and "Key violation." differ only by the dot,
    // yet get different messages, and the second keeps the original words at its end.
    const Caso casos[] = {
        {"Key violation", "Não foi possível inserir este Registro. Violação de Chave!!", Icone::Aviso},
        {"Key violation.", "Violação de chave primária! Código já existe! Verifique! \rKey violation."},
        {"Master has detail records. Cannot delete or modify.",
         "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique e tente "
         "novamente..."},
        {"'31/02/2019' is not a valid date", "Data inválida, favor redigitá-la."},
        {"Field 'CGC' must have a value", "O Campo 'CGC' deve ser preenchido!!"},
        {"Record locked by another user. Table: X",
         "Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente mais tarde."},
        {"Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
        {"Field value required. Field: NOME", "O Campo NOME deve ser preenchido!!"},
        {"Cannot perform this operation on a closed dataset", "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {"There is no default printer currently selected",
         "ATENÇÃO! Não existe impressora instalada ou definida como padrão."},
        {"Table does not exist. File: C:\\X.DB", "O Arquivo não existe. -> C:\\X.DB"},
        {"Dataset not in edit or insert mode", "O Arquivo não está em modo edição ou inserção!!"},
        {"Cannot focus a disabled or invisible window",
         "Não é possível focar uma janela invisível ou inexistente!!"},
        {"Cannot perform this operation on an empty dataset", "Operação inválida em uma tabela vazia!!"},
        {"Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!"},
        {"'1,2,3' is not a valid floating point value", "Número inválido favor redigitá-lo!"},
        {"Invalid input value.  Use escape key to abandon changes",
         "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior"},
        {"150 is not a valid value for field 'PercPerda'. The allowed range is 0 to 100",
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar entre  <0>  "
         "e  <100%>"},
        {"-5 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
         "O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar entre  <0>  "
         "e  <100%>"},
        {"Anything else", "Anything else"},
    };
    // Every dataset rule is shown, titled Atenção, and never asks to reconnect. Text with no rule
    // comes back unchanged, and an empty text is not shown.
    for (const Caso& c : casos) {
        Mensagem r = traduz(TipoErro::Dataset, c.m);
        EXPECT_TRUE(r.mostra) << c.m;
        EXPECT_EQ(r.texto, c.texto) << c.m;
        EXPECT_EQ(r.titulo, "Atenção") << c.m;
        EXPECT_EQ(r.icone, c.icone) << c.m;
        EXPECT_FALSE(r.reconecta) << c.m;
    }
    EXPECT_FALSE(traduz(TipoErro::Dataset, "").mostra);
}

TEST(Traducao, StructureErrorsOfDatasets) {
    // Both the table name before the colon and the quoted field name are carried into the text.
    Mensagem r = traduz(TipoErro::Dataset, "cdsCliente: Field 'MEXER' not found");
    EXPECT_EQ(r.titulo, "ERRO DE ESTRUTURA");
    EXPECT_EQ(r.texto, "O Campo \"MEXER\" não foi encontrado na tabela cdsCliente!! \r" + A1 + "\r" + A2 +
                           "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
    r = traduz(TipoErro::Dataset, "cdsCliente: Field 'VIEM' is not of the expected type");
    EXPECT_EQ(r.titulo, "ERRO DE ESTRUTURA");
    // A field of the wrong type gets its own first sentence, followed by the same advice.
    EXPECT_EQ(r.texto.rfind("O Tipo do Campo \"VIEM\" foi modificado !!  \r" + A1 + "\r", 0), 0u);
}

TEST(Traducao, ConnectionFailureAsksForReconnect) {
    // The rule's own words, in any kind of error.
    const std::string rede = "Unable to complete network request to host \"srv01\".\nFailed to establish a connection.";
    // The network wording alone triggers reconnection, for the Outro and Dataset kinds alike. The
    // original text follows the fixed prefix unchanged.
    for (TipoErro tipo : {TipoErro::Outro, TipoErro::Dataset}) {
        Mensagem r = traduz(tipo, rede);
        EXPECT_TRUE(r.reconecta);
        EXPECT_EQ(r.texto, "FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + rede);
    }
    // A database error the layer below found to be a lost connection takes the rule whatever its words,
    // and its words are shown as they are: nothing is rewritten to make the rule fire.
    for (const char* m : {"Error reading data from the connection.", "connection shutdown", "operation was cancelled"}) {
        // Here the category alone decides. Three unrelated messages all reconnect, and none gets
        // the network wording added.
        Mensagem r = traduz(db::DatabaseError(m, db::ErrorCategory::ConnectionLost));
        EXPECT_TRUE(r.reconecta) << m;
        EXPECT_EQ(r.texto.rfind("FALHA DE CONEXÃO. TENTE NOVAMENTE!!" + std::string(m), 0), 0u) << r.texto;
        EXPECT_EQ(r.texto.find("Unable to complete"), std::string::npos) << r.texto;
    }
    // The same words without that category are no lost connection.
    EXPECT_FALSE(traduz(db::DatabaseError("connection shutdown", db::ErrorCategory::Other)).reconecta);
    // A lock conflict matches no connection rule, so it does not reconnect.
    EXPECT_FALSE(traduz(TipoErro::Outro, "lock conflict on no wait transaction").reconecta);
}

TEST(Traducao, OtherKinds) {
    // ConversionError gets the invalid-data wrapper, with the error's own text appended after
    // "Ocorreu:".
    Mensagem r = traduz(db::ConversionError("'20X9' is not a valid integer value"));
    EXPECT_EQ(r.texto, "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
                       "seguinte Erro Ocorreu:'20X9' is not a valid integer value");
    // An access violation is hidden unless the extra true argument is passed.
    EXPECT_FALSE(traduz(TipoErro::ViolacaoAcesso, "Access violation").mostra);
    EXPECT_TRUE(traduz(TipoErro::ViolacaoAcesso, "Access violation", true).mostra);
    // Any other std::exception gets the generic "O seguinte erro ocorreu" wrapper.
    r = traduz(std::runtime_error("Unable to write to /x/Velt.ini"));
    EXPECT_EQ(r.texto, "O seguinte erro ocorreu...\rErro:Unable to write to /x/Velt.ini");
    // A DatasetError thrown directly reaches the same structure rule as the Dataset text form.
    EXPECT_EQ(traduz(db::DatasetError("cdsX: Field 'A' not found")).titulo, "ERRO DE ESTRUTURA");
}

// Errors raised by the engine itself, on a throw-away database.
class ErrosDoServidor : public ::testing::Test {
protected:
    // SetUp fills pasta and caminho. TearDown closes c before removing the folder, so the file is
    // no longer held.
    std::string pasta, caminho;
    db::Connection c;
    void SetUp() override {
        char modelo[] = "/tmp/saude-erros-XXXXXX";
        pasta = mkdtemp(modelo);
        caminho = pasta + "/ERROS.FDB";
        db::ConnectOptions o;
        o.database = caminho;
        c.create(o);
        c.execute("CREATE TABLE TB_Y (A INTEGER)");
    }
    void TearDown() override {
        c.close();
        std::filesystem::remove_all(pasta);
    }
    // Returns the translation of whatever queryAll throws. A statement that succeeds is a test
    // failure and gives an empty Mensagem.
    Mensagem erroDe(const std::string& sql) {
        try {
            c.queryAll(sql);
        } catch (const std::exception& e) {
            return traduz(e);
        }
        ADD_FAILURE() << "no error for " << sql;
        return {};
    }
};

TEST_F(ErrosDoServidor, UnknownTableAndColumn) {
    Mensagem r = erroDe("SELECT * FROM TB_X");
    EXPECT_EQ(r.titulo, "ERRO DE ESTRUTURA");
    // An unknown table gets the structure title and both advice lines, and the text ends in ". ".
    EXPECT_EQ(r.texto.rfind("A Tabela \"TB_X\" não foi encontrada no banco de dados !! \r" + A1 + "\r" + A2, 0), 0u)
        << r.texto;
    EXPECT_EQ(r.texto.substr(r.texto.size() - 2), ". ");

    r = erroDe("SELECT NAO_HA FROM TB_Y");
    EXPECT_EQ(r.titulo, "ERRO DE ESTRUTURA");
    EXPECT_EQ(r.texto.rfind("O Campo \"NAO_HA\" não foi encontrado na tabela !! \r" + A1, 0), 0u) << r.texto;

    // Division by zero matches no rule, so it gets the generic wrapper and no reconnect.
    r = erroDe("SELECT 1/0 FROM RDB$DATABASE");
    EXPECT_EQ(r.texto.rfind("O seguinte erro ocorreu...\rErro:", 0), 0u) << r.texto;
    EXPECT_FALSE(r.reconecta);
}

TEST(Traducao, MissingFieldOfAMemTable) {
    db::MemTable t("cdsCliente");
    t.addField("CGC", db::FieldType::Text, 18);
    try {
        t.fieldIndex("MEXER");
        FAIL();
    } catch (const std::exception& e) {
        // Even when caught only as std::exception, a missing MemTable field still gets the
        // structure message naming the table.
        Mensagem r = traduz(e);
        EXPECT_EQ(r.titulo, "ERRO DE ESTRUTURA");
        EXPECT_EQ(r.texto.rfind("O Campo \"MEXER\" não foi encontrado na tabela cdsCliente!! ", 0), 0u);
    }
}
