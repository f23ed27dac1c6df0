// The stand-alone item's credit account and cost object: which case of the note and its order category gives
// the account (by the category's commitment, or by the material's group and family), when the accounting panel
// shows, the cost object copied from the category or chosen and checked, and the detail refusing to post an
// item whose account needs a cost object it lacks.
#include <gtest/gtest.h>

#include "framework/pesquisa_global.h"
#include "notes/outgoing/editores_itens_saida.h"
#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "tests/notes/outgoing/detalhe_itens_saida_duble.h"
#include "tests/notes/outgoing/notas_fiscais_fixture.h"

namespace avulsas_contabil_test {

// Note 7001 of company 1, order category 7001 (a sale that is accounted, commitment 310101), customer 7001
// and an item of product P7001 (material 7001, group 10, family 20), with the accounts each case may give.
class ContaItemAvulsa : public saida_test::ItensSaida {
  public:
    void SetUp() override {
        ItensSaida::SetUp();
        exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, DESCRICAO, CODIGO_GRUPO, CODIGO_FAMILIA) VALUES (7001, 'Diesel', 10, 20)");
        exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES (7001, 'Venda avulsa')");
        exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ORIGEM, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
             " CODIGO_CLIENTE) VALUES (7001, 1, 'M', 7001, 7001)");
        struct Conta {
            int id, conta, empresa;
            const char* descricao;
        } contas[] = {{7101, 310101, 1, "Vendas"},          {7102, 320202, 1, "Fretes"},
                      {7103, 110301, 1, "Clientes"},        {7104, 310104, 1, "Vendas de diesel a frotas"},
                      {7105, 310105, 1, "Contrapartida"},   {7106, 310106, 1, "Vendas de diesel"},
                      {7107, 310107, 1, "Transferências"},  {7108, 110308, 1, "Clientes da filial"}};
        for (const Conta& c : contas)
            exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO,\n"
                 " POSSUI_CENTRO_CUSTO) VALUES (:I, :C, :E, :D, 1)",
                 {{"I", c.id}, {"C", c.conta}, {"E", c.empresa}, {"D", QString::fromUtf8(c.descricao)}});
        exec("INSERT INTO KORVA_MAT.GRUPO_CONTA_CONTABIL (ID_GRUPO_CONTA_CONTABIL, CODIGO_EMPRESA, CODIGO_GRUPO, CODIGO_FAMILIA,\n"
             " CONTA_VENDA, CONTA_TRANSFERENCIA_EXPEDIDA) VALUES (7001, 1, 10, 20, 7106, 7107)");
        exec("INSERT INTO KORVA_FIS.CATEGORIA_CTE (ID_CATEGORIA_CTE, DESCRICAO, CODIGO_EMPENHO) VALUES (7001, 'Frete', 320202)");
        exec("INSERT INTO KORVA_FIS.PARAMETRO_CLIENTE (CODIGO_EMPRESA, CODIGO_CLIENTE, CODIGO_CONTA_CONTABIL) VALUES (1, 7001, 7108)");
        exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7101, 'Desossa', 1),\n"
             " (7102, 'Graxaria', 0), (7103, 'Expedição', 1)");

        itemConta.setSql(
            "SELECT I.*, CAST(NULL AS NUMBER) CONTA, CAST(NULL AS VARCHAR2(100)) DESCRICAO_CONTA_CONTABIL,\n"
            "       CAST(NULL AS NUMBER) POSSUI_CENTRO_CUSTO, CAST(NULL AS NUMBER) POSSUI_OBJETO_CUSTO,\n"
            "       CAST(NULL AS VARCHAR2(100)) DESCRICAO_OBJETO_CUSTO, CAST(NULL AS VARCHAR2(100)) DESCRICAO_NATUREZA_OPERACAO,\n"
            "       CAST(NULL AS VARCHAR2(1)) OPERACAO, CAST(NULL AS VARCHAR2(2)) TIPO_NATUREZA,\n"
            "       CAST(NULL AS VARCHAR2(200)) DESCRICAO_SITUACAO_TRIBUTARIA, CAST(NULL AS NUMBER) CODIGO_TIPO_TRIBUTACAO_ICMS,\n"
            "       CAST(NULL AS VARCHAR2(200)) DESCRICAO_SITUACAO_PIS, CAST(NULL AS VARCHAR2(2)) UF_CLIENTE,\n"
            "       CAST(NULL AS NUMBER) ID_CIDADE, CAST(NULL AS VARCHAR2(10)) ID_CNAE, CAST(NULL AS NUMBER) ID_ENTIDADE\n"
            "  FROM KORVA_MAT.ITEM_NOTA_SERVICO I WHERE 1 = 0");
        notaConta.setSql(
            "SELECT CAST(NULL AS NUMBER) SEQUENCIAL_NOTA_SAIDA, CAST(NULL AS NUMBER) CODIGO_EMPRESA,\n"
            "       CAST(NULL AS NUMBER) CODIGO_CLIENTE, CAST(NULL AS NUMBER) CODIGO_FORNECEDOR,\n"
            "       CAST(NULL AS NUMBER) SEQUENCIAL_CATEGORIA_PEDIDO, CAST(NULL AS VARCHAR2(2)) UF_EMPRESA,\n"
            "       CAST(NULL AS NUMBER) CODIGO_OBJETO_CUSTO, CAST(NULL AS VARCHAR2(100)) DESCRICAO_OBJETO_CUSTO\n"
            "  FROM DUAL WHERE 1 = 0");
        for (db::Query* q : {&itemConta, &notaConta}) {
            q->setDatabase(db::defaultDatabase());
            q->cachedUpdates = true;
            q->updateObject = &nada;
            q->open();
            q->append();
        }
        notaConta.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
        notaConta.fieldByName("CODIGO_EMPRESA").setValue(1);
        notaConta.fieldByName("CODIGO_CLIENTE").setValue(7001);
        notaConta.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(7001);
        notaConta.fieldByName("UF_EMPRESA").setValue("SP");
        itemConta.fieldByName("SEQUENCIAL_ITEM_NOTA_SERVICO").setValue(7001);
        itemConta.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
        itemConta.fieldByName("TIPO").setValue("P");
        itemConta.fieldByName("CODIGO_PRODUTO").setValue("P7001");
        itemConta.fieldByName("CODIGO_SITUACAO_TRIBUTARIA").setValue("000");
        for (db::Query* q : {&itemConta, &notaConta}) {
            q->post();
            q->edit();
        }
        detalhe.nota = &notaConta;
        dsConta = std::make_unique<db::DataSource>(&itemConta);
        editor = std::make_unique<TF_NotasFiscaisAvulsasItensDetalhe>(nullptr, dsConta.get(), detalhe);
    }
    void TearDown() override {
        editor.reset();
        dsConta.reset();
        for (db::Query* q : {&itemConta, &notaConta}) q->setDatabase(nullptr);
        ItensSaida::TearDown();
    }

    // The accounting as a plant that gives sales exits a cost object sets it, the user allowed company 1, and
    // the note's category a sale that is accounted.
    void contabilidadeBase() {
        for (const char* sql : {
                 "DELETE FROM KORVA_FIS.PARAMETRO_CONTABIL",
                 "INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_C) VALUES ('v$saida_venda_objeto_custo', 'C')",
                 "DELETE FROM KORVA.EMPRESAS_PERMITIDAS",
                 "INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) VALUES ('FATURISTA', 1)",
                 "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'V', CONTABILIZAR = 1, CODIGO_EMPENHO = 310101,\n"
                 " ANULACAO_CTE = 0, CODIGO_CONTA_CONTRAPARTIDA = NULL",
                 "UPDATE KORVA_MAT.NOTA_SAIDA SET ID_CUPOM = NULL",
                 "UPDATE KORVA_FIN.CLIENTE SET CODIGO_CONTA_CONTABIL = NULL",
                 "UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 1, CODIGO_EMPRESA = 1",
                 "DELETE FROM KORVA_FIS.CTE",
                 "DELETE FROM KORVA_PDV.PARAMETRO_EMPRESA",
                 "DELETE FROM KORVA_PEC.ACERTO",
                 "DELETE FROM KORVA_FIS.FILIAL",
                 "DELETE FROM KORVA_MAT.GRUPO_CONTA_VENDA_CATEGORIA",
             })
            exec(sql);
    }
    db::Field& i(const char* c) { return itemConta.fieldByName(c); }

    db::Query itemConta, notaConta;
    std::unique_ptr<db::DataSource> dsConta;
    std::unique_ptr<TF_NotasFiscaisAvulsasItensDetalhe> editor;
};

TEST_F(ContaItemAvulsa, TheCreditAccountComesFromTheCaseOfTheNoteAndShowsOnlyWhenItNeedsACostCentre) {
    const char* const cte = "INSERT INTO KORVA_FIS.CTE (ID_CTE, SEQUENCIAL_NOTA_SAIDA, TIPO_CTE, ID_CATEGORIA_CTE) VALUES (7001, 7001, 0, 7001)";
    const char* const cteSubstituto =
        "INSERT INTO KORVA_FIS.CTE (ID_CTE, SEQUENCIAL_NOTA_SAIDA, TIPO_CTE, ID_CATEGORIA_CTE) VALUES (7001, 7001, 3, 7001)";
    const char* const debitaCliente =
        "INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('v$conta_debito_cte_substituto', 1)";
    const char* const porGrupo = "INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$categoria_grupofamilia', 1)";
    const char* const linhaCategoria =
        "INSERT INTO KORVA_MAT.GRUPO_CONTA_VENDA_CATEGORIA (ID_GRUPO_CONTA_CONTABIL, SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        " CODIGO_CONTA_CONTABIL) VALUES (7001, 7001, 7104)";
    const char* const cupom = "UPDATE KORVA_MAT.NOTA_SAIDA SET ID_CUPOM = 55";
    const char* const pontoVenda = "INSERT INTO KORVA_PDV.PARAMETRO_EMPRESA (CODIGO_EMPRESA) VALUES (1)";
    const char* const semPermissao = "DELETE FROM KORVA.EMPRESAS_PERMITIDAS";
    const char* const devolucaoAcerto = "INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, SEQ_NOTA_SAIDA_DEVOLUCAO) VALUES (7001, 7001)";
    const char* const transferencia = "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'R'";
    const struct {
        const char* caso;
        std::vector<const char*> sql;
        int conta;  // 0: no panel, the item's account untouched
        const char* tipo = "P";
    } casos[] = {
        // By the category's commitment.
        {"sales note", {}, 310101},
        {"coupon note of a company without point-of-sale parameters", {cupom}, 0},
        {"coupon note", {cupom, pontoVenda}, 310101},
        {"CT-e note: the CT-e category's commitment", {cte}, 320202},
        {"substitute CT-e without the setting", {cteSubstituto}, 320202},
        {"substitute CT-e: the client's account per company", {cteSubstituto, debitaCliente}, 110308},
        {"substitute CT-e: the client's own account",
         {cteSubstituto, debitaCliente, "UPDATE KORVA_FIN.CLIENTE SET CODIGO_CONTA_CONTABIL = 7103"}, 110301},
        {"other note", {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'O', CONTABILIZAR = 0"}, 310101},
        {"other note of a company the user may not use", {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'O'", semPermissao}, 0},
        {"sales note of a company the user may not use", {semPermissao}, 310101},
        {"CT-e note of a company the user may not use", {cte, semPermissao}, 0},
        {"return note of a cattle settlement, by commitment", {devolucaoAcerto}, 310101},
        {"sale not accounted", {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONTABILIZAR = 0"}, 0},
        {"category of a CT-e annulment", {"UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET ANULACAO_CTE = 1"}, 0},
        {"sales exits without cost objects", {"UPDATE KORVA_FIS.PARAMETRO_CONTABIL SET VALOR_C = 'N'"}, 0},
        {"account without a cost centre", {"UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0"}, 0},
        {"account of a company outside the note's group", {"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 3"}, 0},
        {"account of the company the note's company is a branch of",
         {"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 2",
          "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (2, 1, 0)"},
         310101},
        {"account of a company the note's company is associated with",
         {"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 2",
          "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (2, 1, 1)"},
         310101},
        {"account of a branch of the note's company",
         {"UPDATE KORVA_FIS.CONTA_CONTABIL SET CODIGO_EMPRESA = 4",
          "INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL, COLIGADA) VALUES (1, 4, 0)"},
         0},
        {"raw-material item", {}, 0, "M"},
        // By the material's group and family.
        {"group line's account for the category", {porGrupo, linhaCategoria}, 310104},
        {"category's fallback account", {porGrupo, "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CODIGO_CONTA_CONTRAPARTIDA = 7105"},
         310105},
        {"group line's sales account", {porGrupo}, 310106},
        {"sale of the material alone", {porGrupo, "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'B'"}, 310106},
        {"coupon note by group without point-of-sale parameters", {porGrupo, cupom}, 0},
        {"coupon note by group", {porGrupo, cupom, pontoVenda}, 310106},
        {"other note by group, not accounted",
         {porGrupo, "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET OPERACAO = 'O', CONTABILIZAR = 0"}, 310106},
        {"transfer note", {porGrupo, transferencia}, 310107},
        {"transfer note not accounted", {porGrupo, transferencia, "UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CONTABILIZAR = 0"}, 0},
        {"transfer note that is a cattle settlement's return", {porGrupo, transferencia, devolucaoAcerto}, 310107},
        {"transfer note of a company the user may not use", {porGrupo, transferencia, semPermissao}, 0},
        {"CT-e note by group", {porGrupo, cte}, 320202},
        {"return note of a cattle settlement", {porGrupo, devolucaoAcerto}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        contabilidadeBase();
        for (const char* sql : c.sql) exec(sql);
        i("TIPO").setValue(c.tipo);
        i("CODIGO_CONTA_CONTABIL").setValue(9);
        i("CONTA").setValue(QVariant());
        i("POSSUI_CENTRO_CUSTO").setValue(QVariant());
        editor->mostraContaContabil();
        EXPECT_EQ(editor->painelContaVisivel(), c.conta != 0);
        if (c.conta) {
            EXPECT_EQ(i("CONTA").asInteger(), c.conta);
            EXPECT_EQ(i("CODIGO_CONTA_CONTABIL").asInteger(),
                      scalar("SELECT CODIGO_CONTA_CONTABIL FROM KORVA_FIS.CONTA_CONTABIL WHERE CONTA = :C", {{"C", c.conta}}).toInt());
            EXPECT_EQ(i("DESCRICAO_CONTA_CONTABIL").asString(),
                      scalar("SELECT DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL WHERE CONTA = :C", {{"C", c.conta}}).toString());
            EXPECT_EQ(i("POSSUI_CENTRO_CUSTO").asInteger(), 1);
        } else {
            EXPECT_EQ(i("CODIGO_CONTA_CONTABIL").asInteger(), 9);
            EXPECT_TRUE(i("CONTA").isNull());
        }
    }
    // The item without a product takes the group line of its own material.
    contabilidadeBase();
    exec(porGrupo);
    i("TIPO").setValue("S");
    i("CODIGO_PRODUTO").setValue(QVariant());
    i("CODIGO_MATERIAL").setValue(7001);
    editor->mostraContaContabil();
    EXPECT_EQ(i("CONTA").asInteger(), 310106);
    i("CODIGO_MATERIAL").setValue(QVariant());
    editor->mostraContaContabil();
    EXPECT_FALSE(editor->painelContaVisivel()) << "no product, no material: no group line";
    // A product without a material has no group line, whatever material the item carries.
    exec("UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = NULL WHERE CODIGO_PRODUTO = 'P7001'");
    i("TIPO").setValue("P");
    i("CODIGO_PRODUTO").setValue("P7001");
    i("CODIGO_MATERIAL").setValue(7001);
    editor->mostraContaContabil();
    EXPECT_FALSE(editor->painelContaVisivel()) << "the product's material, not the item's";
}

TEST_F(ContaItemAvulsa, TheCategorysCostObjectIsImposedOtherwiseTheUserChoosesAmongTheAccountsOnes) {
    contabilidadeBase();
    exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7101, 7103)");
    notaConta.fieldByName("CODIGO_OBJETO_CUSTO").setValue(7101);
    notaConta.fieldByName("DESCRICAO_OBJETO_CUSTO").setValue("Desossa");
    editor->mostraContaContabil();
    EXPECT_EQ(i("CODIGO_OBJETO_CUSTO").asInteger(), 7101);
    EXPECT_EQ(i("DESCRICAO_OBJETO_CUSTO").asString(), "Desossa");
    EXPECT_FALSE(editor->Edt_ObjetoCusto->isEnabled());
    EXPECT_FALSE(editor->SpB_ObjetoCusto->isEnabled());
    EXPECT_EQ(i("POSSUI_OBJETO_CUSTO").asInteger(), 1);

    notaConta.fieldByName("CODIGO_OBJETO_CUSTO").setValue(0);
    i("CODIGO_OBJETO_CUSTO").setValue(QVariant());
    i("DESCRICAO_OBJETO_CUSTO").setValue(QVariant());
    exec("INSERT INTO KORVA.CONFIG_KORVA (PLANO_CONTAS_UNIFICADO) SELECT 1 FROM DUAL\n"
         " WHERE NOT EXISTS (SELECT 1 FROM KORVA.CONFIG_KORVA)");
    exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    editor->mostraContaContabil();
    EXPECT_TRUE(editor->Edt_ObjetoCusto->isEnabled());
    EXPECT_TRUE(editor->SpB_ObjetoCusto->isEnabled());
    EXPECT_TRUE(i("CODIGO_OBJETO_CUSTO").isNull());

    // Under one chart the lookup keeps to the account's (active) cost objects only from two linked ones on; a
    // cancel changes nothing.
    const struct {
        int vinculados;
        QList<int> oferecidos;
        int escolha;  // 0: cancel
    } casos[] = {{1, {7101, 7103}, 7101}, {2, {7103}, 0}, {2, {7103}, 7103}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vinculados);
        exec("DELETE FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO");
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7101, 7103)");
        if (c.vinculados == 2)
            exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (7101, 7102)");
        editor->mostraContaContabil();
        EXPECT_EQ(i("POSSUI_OBJETO_CUSTO").asInteger(), c.vinculados);
        const QVariant antes = i("CODIGO_OBJETO_CUSTO").value();
        ui::ModalDriver pesquisa;
        QList<int> vistos;
        pesquisa.on("F_PesquisaGlobal", [&](ui::Form& f) {
            auto& p = static_cast<TF_PesquisaGlobal&>(f);
            for (p.Query->first(); !p.Query->eof(); p.Query->next()) vistos << p.Query->fieldByName("Objeto Custo").asInteger();
            if (!c.escolha) return int(ui::mrCancel);
            return p.Query->locate("Objeto Custo", c.escolha) ? int(ui::mrOk) : int(ui::mrCancel);
        });
        editor->show();
        hands::pressOnPage(editor->SpB_ObjetoCusto);
        std::sort(vistos.begin(), vistos.end());
        EXPECT_EQ(vistos, c.oferecidos);
        if (c.escolha) {
            EXPECT_EQ(i("CODIGO_OBJETO_CUSTO").asInteger(), c.escolha);
            EXPECT_EQ(i("DESCRICAO_OBJETO_CUSTO").asString(),
                      scalar("SELECT DESCRICAO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :C", {{"C", c.escolha}}).toString());
        } else {
            EXPECT_EQ(i("CODIGO_OBJETO_CUSTO").value(), antes);
        }
    }
}

TEST_F(ContaItemAvulsa, ALeftCostObjectIsClearedLookedUpOrRefused) {
    const struct {
        QVariant codigo;
        const char* mensagem;  // null: accepted
        const char* descricao;
    } casos[] = {
        {QVariant(), nullptr, ""},
        {0, nullptr, ""},
        {9999, "Objeto Custo não localizado, ou não cadastrada no Ardeno. !", ""},
        {7102, "Objeto Custo 7102-Graxarianão está ativo. !", ""},
        {7103, nullptr, "Expedição"},
    };
    // The category imposes no cost object: the account's panel lets the user type one.
    contabilidadeBase();
    editor->mostraContaContabil();
    editor->show();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo.toString().toStdString());
        i("DESCRICAO_OBJETO_CUSTO").setValue("anterior");
        if (c.mensagem) prompts->answer(ui::mrOk, QString::fromUtf8(c.mensagem));
        EXPECT_EQ(hands::typeOnPage(editor->Edt_ObjetoCusto, c.codigo.toString()), c.mensagem == nullptr);
        if (c.mensagem) {
            EXPECT_EQ(i("CODIGO_OBJETO_CUSTO").asInteger(), c.codigo.toInt()) << "the typed code stays";
        }
        EXPECT_EQ(i("DESCRICAO_OBJETO_CUSTO").asString(), QString::fromUtf8(c.descricao));
    }
    EXPECT_EQ(prompts->pendingAnswers(), 0);
}

}  // namespace avulsas_contabil_test

namespace notas_fiscais_test {

// The real editors registered into the note detail of the demo plant.
class ContaItemAvulsaNaNota : public NotasFiscais {
  protected:
    void SetUp() override {
        NotasFiscais::SetUp();
        RegistraEditoresItensSaida();
        exec("INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_C) VALUES ('v$saida_venda_objeto_custo', 'C')");
        exec("INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CONTA, CODIGO_EMPRESA, DESCRICAO, POSSUI_CENTRO_CUSTO)\n"
             " VALUES (7201, 317201, 1, 'Receita de sebo', 1)");
        exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CODIGO_EMPENHO = 317201, CONTABILIZAR = 1, OPERACAO = 'V',\n"
             " CODIGO_OBJETO_CUSTO = NULL WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701");
        exec("INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (7201, 'Graxaria', 1)");
        exec("INSERT INTO KORVA.EMPRESAS_PERMITIDAS (USUARIO, CODIGO_EMPRESA) SELECT 'FATURISTA', 1 FROM DUAL\n"
             " WHERE NOT EXISTS (SELECT 1 FROM KORVA.EMPRESAS_PERMITIDAS WHERE USUARIO = 'FATURISTA' AND CODIGO_EMPRESA = 1)");
    }

    // Opens the editor of item 5801 of stand-alone note 5804 from the list, runs `noEditor` in it, and gives
    // what the item's row then holds as "account/cost object".
    QString editaItem(const std::function<void(TF_NotasFiscaisAvulsasItensDetalhe&)>& noEditor) {
        TF_NotasFiscais& j = abre();
        ui::ModalDriver driver;
        bool visto = false;
        driver.on("F_NotasFiscaisAvulsasItensDetalhe", [&](ui::Form& f) {
            visto = true;
            noEditor(static_cast<TF_NotasFiscaisAvulsasItensDetalhe&>(f));
            return int(ui::mrOk);
        });
        noDetalhe(j, 5804, [&](TF_NotasFiscaisDetalhe& d) {
            ASSERT_TRUE(d.Q_Item_Servico->locate("SEQUENCIAL_ITEM_NOTA_SERVICO", 5801));
            hands::pressOnPage(d.b_modifica_item);
        }, &driver);
        EXPECT_TRUE(visto);
        EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
        EXPECT_EQ(prompts->pendingAnswers(), 0);
        return scalar("SELECT CODIGO_CONTA_CONTABIL || '/' || CODIGO_OBJETO_CUSTO FROM KORVA_MAT.ITEM_NOTA_SERVICO\n"
                      " WHERE SEQUENCIAL_ITEM_NOTA_SERVICO = 5801").toString();
    }
};

TEST_F(ContaItemAvulsaNaNota, AnItemWhoseAccountNeedsACostObjectIsNotSavedWithoutOne) {
    const QString gravado = editaItem([&](TF_NotasFiscaisAvulsasItensDetalhe& e) {
        db::Query& q = *e.MainTable;
        EXPECT_TRUE(e.painelContaVisivel());
        EXPECT_TRUE(e.Edt_ObjetoCusto->isEnabled());
        EXPECT_EQ(q.fieldByName("CONTA").asInteger(), 317201);
        const QString recusa =
            QString::fromUtf8("A Conta Contábil 317201-Receita de sebo requer Objeto de Custo e este não foi informado!");
        prompts->answer(ui::mrOk, recusa);
        EXPECT_THROW(e.Grava(), ui::Abort);
        EXPECT_NE(q.state(), db::DataSetState::Browse) << "the row stays in edit";
        // A cost object typed and then cleared to 0 is still missing.
        hands::typeOnPage(e.Edt_ObjetoCusto, "7201");
        hands::typeOnPage(e.Edt_ObjetoCusto, "0");
        EXPECT_TRUE(q.fieldByName("DESCRICAO_OBJETO_CUSTO").isNull());
        prompts->answer(ui::mrOk, recusa);
        EXPECT_THROW(e.Grava(), ui::Abort);
        hands::typeOnPage(e.Edt_ObjetoCusto, "7201");
        e.Grava();

    });
    EXPECT_EQ(gravado, "7201/7201");
}

// The order category's cost object is the item's: the edit is locked and the item is saved without a question.
TEST_F(ContaItemAvulsaNaNota, TheCategorysCostObjectLetsTheItemBeSaved) {
    exec("UPDATE KORVA_VEN.CATEGORIA_PEDIDO SET CODIGO_OBJETO_CUSTO = 7201 WHERE SEQUENCIAL_CATEGORIA_PEDIDO = 8701");
    const QString gravado = editaItem([&](TF_NotasFiscaisAvulsasItensDetalhe& e) {
        EXPECT_TRUE(e.painelContaVisivel());
        EXPECT_FALSE(e.Edt_ObjetoCusto->isEnabled());
        EXPECT_EQ(e.MainTable->fieldByName("DESCRICAO_OBJETO_CUSTO").asString(), "Graxaria");
        e.Grava();
    });
    EXPECT_EQ(gravado, "7201/7201");
}

}  // namespace notas_fiscais_test
