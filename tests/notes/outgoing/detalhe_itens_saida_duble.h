#pragma once
// A fresh database with what the outgoing item editors read (situations, a fuel product with its ICMS group
// line, a customer and its entity, company 1), an item row and a note row kept in memory, and a stand-in for
// the note detail the editors are opened from: it hands out the note row and the detail's switches and
// records the ICMS calculations asked of it.
#include <gtest/gtest.h>

#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>
#include <memory>

#include "notes/outgoing/notas_fiscais_faturamento_itens_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "tests/support/temp_database.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace saida_test {

class DetalheDuble : public IDetalheItensSaida {
  public:
    db::Query* nota = nullptr;
    int cfop = 1;
    QString uf = "SP";
    QString metodo;
    bool autorizado = true;
    QString natureza = "N";
    int calculos = 0;
    double baseRetornada = -1, valorRetornado = -1;  // negative: the values passed come back

    db::Query& notaSaida() override { return *nota; }
    int validaCfop() const override { return cfop; }
    QString ufClienteFornecedor(double) override { return uf; }
    QString calculoFaturamento() const override { return metodo; }
    bool Usuario_Autorizado_Alterar_Notas() const override { return autorizado; }
    void CalculoIcms(bool, bool, double& valorIcms, double&, double&, double& baseIcms, double&, double&,
                     double, double, double, double, double, double, double) override {
        ++calculos;
        if (baseRetornada >= 0) baseIcms = baseRetornada;
        if (valorRetornado >= 0) valorIcms = valorRetornado;
    }
    QString obrigaNaturezaReceitaNTributada(const QString&) const override { return natureza; }
    bool tributacaoAlterada = false;
    void alterouTributacao() override { tributacaoAlterada = true; }
};

class ItensSaida : public ::testing::Test {
  public:
    void SetUp() override {
        db_ = std::make_unique<korva::test::TempDatabase>(false, "FATURISTA");
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompts = p.get();
        scope_ = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        cadastros();
        colunas = TF_NotasFiscaisFaturamentoItensDetalhe::colunasItem();
        item.setSql(
            "SELECT I.*, CAST(NULL AS VARCHAR2(20)) CODIGO_PRODUTO, CAST(NULL AS VARCHAR2(200)) "
            "DESCRICAO_PRODUTO,\n"
            "       CAST(NULL AS NUMBER) VALOR_TOTAL, CAST(NULL AS NUMBER) PRECO_NOTA_FISCAL,\n"
            "       CAST(NULL AS VARCHAR2(100)) DESCRICAO_NATUREZA_OPERACAO, CAST(NULL AS VARCHAR2(1)) "
            "OPERACAO,\n"
            "       CAST(NULL AS VARCHAR2(2)) TIPO_NATUREZA, CAST(NULL AS VARCHAR2(2)) UF_CLIENTE,\n"
            "       CAST(NULL AS NUMBER) ID_CIDADE, CAST(NULL AS VARCHAR2(10)) ID_CNAE, CAST(NULL AS NUMBER) "
            "ID_ENTIDADE,\n"
            "       CAST(NULL AS NUMBER) ID_CLASSIFICACAO_FISCAL\n"
            "  FROM KORVA_VEN.ITEM_SAIDA_PRODUTO I WHERE 1 = 0");
        notaRow.setSql(
            "SELECT CAST(NULL AS NUMBER) SEQUENCIAL_NOTA_SAIDA, CAST(NULL AS NUMBER) CODIGO_EMPRESA,\n"
            "       CAST(NULL AS NUMBER) CODIGO_CLIENTE, CAST(NULL AS NUMBER) CODIGO_FORNECEDOR,\n"
            "       CAST(NULL AS VARCHAR2(20)) SUFRAMA, CAST(NULL AS DATE) DATA_VALIDADE_SUFRAMA, CAST(NULL "
            "AS DATE) DATA_SAIDA,\n"
            "       CAST(NULL AS VARCHAR2(1)) OPERACAO, CAST(NULL AS NUMBER) ORGAO_PUBLICO,\n"
            "       CAST(NULL AS NUMBER) EXIGE_BENEFICIO_FISCAL_ICMS, CAST(NULL AS NUMBER) "
            "SEQUENCIAL_CATEGORIA_PEDIDO,\n"
            "       CAST(NULL AS NUMBER) DESCONTO, CAST(NULL AS NUMBER) TOTAL_PRODUTOS, CAST(NULL AS NUMBER) "
            "DESPESAS_ACESSORIAS,\n"
            "       CAST(NULL AS VARCHAR2(2)) UF_EMPRESA, CAST(NULL AS NUMBER) PESO_LIQUIDO, CAST(NULL AS "
            "NUMBER) SEQUENCIAL_PEDIDO,\n"
            "       CAST(NULL AS VARCHAR2(2)) ESTADO_CLIENTE\n"
            "  FROM DUAL WHERE 1 = 0");
        for (db::Query* q : {&item, &notaRow}) {
            q->setDatabase(db::defaultDatabase());
            q->cachedUpdates = true;
            q->updateObject = &nada;
        }
        dsItem = std::make_unique<db::DataSource>(&item);
        detalhe.nota = &notaRow;
    }
    void TearDown() override {
        ui::setExceptionHandler({});
        scope_.reset();
        // The fixture's own datasets leave the database before it goes, so that their destructors never
        // reach a database already freed.
        dsItem.reset();
        for (db::Query* q : {&item, &notaRow}) q->setDatabase(nullptr);
        db_.reset();
    }
    void exec(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        db_->host().execute(sql, v);
    }
    QVariant scalar(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> v = {}) {
        return db_->host().scalar(sql, v);
    }

    // A new item of product 7001 on note 7001 of company 1 for customer 7001, both rows in edit state.
    void novoItem() {
        for (db::Query* q : {&item, &notaRow}) {
            q->close();
            q->open();
            q->append();
        }
        notaRow.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
        notaRow.fieldByName("CODIGO_EMPRESA").setValue(1);
        notaRow.fieldByName("CODIGO_CLIENTE").setValue(7001);
        notaRow.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(7001);
        notaRow.fieldByName("UF_EMPRESA").setValue("SP");
        notaRow.fieldByName("PESO_LIQUIDO").setValue(0);
        notaRow.fieldByName("OPERACAO").setValue("S");
        item.fieldByName("ID_ITEM_SAIDA_PRODUTO").setValue(7001);
        item.fieldByName("SEQUENCIAL_NOTA_SAIDA").setValue(7001);
        item.fieldByName("SEQUENCIAL_PRODUTO").setValue(7001);
        item.fieldByName("CODIGO_PRODUTO").setValue("P7001");
        for (db::Query* q : {&item, &notaRow}) {
            q->post();
            q->edit();
        }
    }
    db::Field& f(const QString& c) { return item.fieldByName(colunas.value(c, c)); }
    void v(const QString& c, const QVariant& valor) { f(c).setValue(valor); }
    double n(const QString& c) { return f(c).asFloat(); }
    QString s(const QString& c) { return f(c).value().toString(); }
    void nota(const QString& c, const QVariant& valor) { notaRow.fieldByName(c).setValue(valor); }

    std::unique_ptr<korva::test::TempDatabase> db_;
    std::unique_ptr<ui::ScopedPrompter> scope_;
    ui::ScriptedPrompter* prompts = nullptr;
    QStringList erros;
    db::UpdateSql nada;
    db::Query item, notaRow;
    std::unique_ptr<db::DataSource> dsItem;
    QHash<QString, QString> colunas;
    DetalheDuble detalhe;

  private:
    void cadastros() {
        exec(
            "INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (1, "
            "'Empresa', 'AGRI', 'SP')");
        struct Cst {
            const char* c;
            int tipo, diferimento, reducao, st, mono;
        } csts[] = {{"000", 1, 0, 0, 0, 0}, {"010", 1, 0, 0, 1, 0}, {"020", 1, 0, 1, 0, 0},
                    {"040", 2, 0, 0, 0, 0}, {"051", 1, 1, 0, 0, 0}, {"002", 1, 0, 0, 0, 1},
                    {"015", 1, 0, 0, 0, 1}, {"053", 1, 1, 0, 0, 1}, {"061", 1, 0, 0, 0, 1}};
        for (const Cst& c : csts)
            exec(
                "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                "CODIGO_TIPO_TRIBUTACAO,\n"
                " DIFERIMENTO, CODIGO_TIPO_REDUCAO, SUBSTITUICAO_TRIBUTARIA, TRIBUTACAO_MONOFASICA)\n"
                "VALUES (:C, 'Situação ' || :C, :T, :D, :R, :S, :M)",
                {{"C", c.c},
                 {"T", c.tipo},
                 {"D", c.diferimento},
                 {"R", c.reducao},
                 {"S", c.st},
                 {"M", c.mono}});
        exec(
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO)\n"
            "VALUES ('01', 'Tributada', 1)");
        exec(
            "INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS (CODIGO_SITUACAO, DESCRICAO, "
            "CODIGO_TIPO_TRIBUTACAO)\n"
            "VALUES ('07', 'Isenta', 2)");
        exec(
            "INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, "
            "UNIDADE_TRIBUTAVEL)\n"
            "VALUES (7001, '27101259', 'L')");
        exec(
            "INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, CODIGO_MATERIAL,\n"
            " ID_CLASSIFICACAO_FISCAL, CODIGO_PRODUTO_ANP, INDICE_MISTURA, SEQUENCIAL_GRUPO_ICMS)\n"
            "VALUES (7001, 'P7001', 'Diesel', 7001, 7001, '420102004', 25, 7001)");
        exec(
            "INSERT INTO KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (ID_COMBUSTIVEL_TRIB, CODIGO_PRODUTO_ANP) "
            "VALUES (7001, '420102004')");
        exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_REGIAO_UF) VALUES ('SP', 'São Paulo', 'SE')");
        exec(
            "INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_PESSOA, RG_INSCRICAO, UF, "
            "NAO_CONTRIBUINTE_ICMS)\n"
            "VALUES (7001, 'Cliente', 'J', '123', 'SP', 0)");
        exec(
            "INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, NOME, UF, ID_ENTIDADE, CONSUMIDOR_FINAL)\n"
            "VALUES (7001, 'Cliente', 'SP', 7001, 1)");
        exec(
            "INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_ITEM_GRUPO_ICMS, SEQUENCIAL_GRUPO_ICMS, "
            "SEQUENCIAL_CATEGORIA_PEDIDO,\n"
            " DESTINO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, REDUCAO, MOTREDADREM, ICMS_DIFERIDO, "
            "ALIQUOTA_DESTINO,\n"
            " ADREMICMSRET, FORMA_DIFAL_CONSUMIDOR_FINAL)\n"
            "VALUES (7001, 7001, 7001, 'SE', '015', 1.2, 10, 1, 0, 30, 0, 'N')");
        exec(
            "INSERT INTO KORVA_FIS.EMPRESA_BENEFICIO_ICMS (CODIGO_EMPRESA, CODIGO_SITUACAO_TRIBUTARIA) "
            "VALUES (1, '040')");
    }
};

// A panel over the fixture's item row.
struct Painel {
    ui::Form janela{nullptr, "F_PainelTributos"};
    ui::PageControl* paginas;
    std::unique_ptr<TPainelTributosItem> p;
    Painel(ItensSaida& f, bool exigeSituacao = false) {
        paginas = new ui::PageControl(&janela, "PageControl1");
        TPainelTributosItem::Configuracao c;
        c.item = f.dsItem.get();
        c.detalhe = &f.detalhe;
        c.colunas = f.colunas;
        c.exigeSituacaoIcms = exigeSituacao;
        p = std::make_unique<TPainelTributosItem>(&janela, paginas, c);
    }
    TPainelTributosItem* operator->() { return p.get(); }
    // Shows the panel's pages in a window of the plant's screen, as the item editor holding them does.
    void mostra() { mostraPaginas(janela, paginas); }
    static void mostraPaginas(QWidget& janela, ui::PageControl* paginas) {
        if (!janela.layout()) (new QVBoxLayout(&janela))->addWidget(paginas);
        janela.resize(1300, 700);
        janela.show();
    }
};

}  // namespace saida_test
