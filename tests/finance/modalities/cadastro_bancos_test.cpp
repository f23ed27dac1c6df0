// The bank registry: a new bank's values, the remittance number, the homologation lock, bar-code types
// (one default, deleting, copying) and statement history codes.
#include "finance/modalities/banco.h"
#include "finance/modalities/banco_detalhe_extrato_bancario.h"
#include "finance/modalities/tipo_codbar.h"
#include "framework/pesquisa_global5.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/grids.h"
#include "tests/finance/modalities/modalidade_fixture.h"

namespace modalidade_test {

class CadastroBancos : public ::testing::Test {
  protected:
    void SetUp() override {
        ui::ScriptedPrompter::setFailureReporter([](const QString& m) { ADD_FAILURE() << m.toStdString(); });
        auto p = std::make_unique<ui::ScriptedPrompter>();
        prompter = p.get();
        escopo = std::make_unique<ui::ScopedPrompter>(std::move(p));
        ui::setExceptionHandler([this](QObject*, const std::exception& e) { erros << ui::exceptionText(e); });
        lista = std::make_unique<TF_Banco>(nullptr);
        lista->Q_Banco->open();
    }
    void TearDown() override {
        lista.reset();
        ui::setExceptionHandler({});
        escopo.reset();
    }
    db::Query& bancos() { return *lista->Q_Banco; }
    TF_Banco_Detalhe& detalhe() { return *lista->F_Banco_Detalhe; }
    QVariant scalar(const QString& sql) { return base.host().scalar(sql); }
    // The detail shown on bank `codigo` in edit, as "Altera" shows it.
    void altera(int codigo) {
        ASSERT_TRUE(bancos().locate("CODIGO_BANCO", codigo));
        bancos().edit();
        detalhe().MainTable = &bancos();
        detalhe().FormShow();
    }

    korva::test::TempDatabase base{true};
    ui::ScriptedPrompter* prompter = nullptr;
    std::unique_ptr<ui::ScopedPrompter> escopo;
    std::unique_ptr<TF_Banco> lista;
    QStringList erros;
};

TEST_F(CadastroBancos, NovoBancoERemessa) {
    for (const char* numero : {"", "0", "-3", "7"}) {
        SCOPED_TRACE(numero);
        bancos().insert();
        EXPECT_EQ(bancos().fieldByName("LEIAUTE_PAGFOR").asString(), "CNAB 240");
        EXPECT_EQ(bancos().fieldByName("DESCRICAO_VENCIMENTO").asString(), "BOM PARA ");
        EXPECT_EQ(bancos().fieldByName("ANO_QUANTIDADE_CASAS").asInteger(), 4);
        EXPECT_EQ(bancos().fieldByName("TIPO_NUMERACAO_BOLETO").asString(), "B");
        EXPECT_EQ(bancos().fieldByName("NUMERO_DOCUMENTO_BOLETO").asString(), "T");
        EXPECT_EQ(bancos().fieldByName("QUANTIDADE_CHEQUES").asInteger(), 0);
        EXPECT_TRUE(bancos().fieldByName("LINHA_VENCIMENTO").isNull());
        EXPECT_TRUE(bancos().fieldByName("DIGITO_IMPRESSORA_CHEQUE").isNull());
        const int codigo = 900 + QString(numero).size() + QString(numero).toInt() + 10;
        bancos().fieldByName("CODIGO_BANCO").setValue(codigo);
        bancos().fieldByName("NOME").setValue("Banco de Teste");
        bancos().fieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").setValue(numero);
        bancos().post();
        bancos().applyUpdates();
        bancos().commitUpdates();
        EXPECT_EQ(
            scalar(
                QString("SELECT NUMERO_INICIAL_REMESSA_PAGFOR FROM KORVA_FIN.BANCO WHERE CODIGO_BANCO = %1")
                    .arg(codigo))
                .toString(),
            QString(numero) == "7" ? "7" : "1");
    }
    // The layout is picked from the five of the fixed list.
    altera(237);
    auto* leiaute = detalhe().cbLeiaute;
    ASSERT_EQ(leiaute->count(), 5);
    EXPECT_EQ(leiaute->currentText(), "CNAB 240");
    emit leiaute->activated(2);
    EXPECT_EQ(bancos().fieldByName("LEIAUTE_PAGFOR").asString(), "CNAB 400");
}

TEST_F(CadastroBancos, TravaDeHomologacaoDiretaEPorCorrespondente) {
    // Bank 237's account 10 has its slips homologated in the demo plant; bank 341's account becomes the
    // correspondent of another bank's homologated account.
    auto& c = base.host();
    c.execute("DELETE FROM KORVA_FIN.HOMOLOGACAO_BOLETO");
    EXPECT_FALSE(ExisteHomologacaoBoleto(237));
    c.execute(
        "INSERT INTO KORVA_FIN.HOMOLOGACAO_BOLETO (ID_HOMOLOGACAO_BOLETO, ID_ESPECIE_COBRANCA, "
        "SEQUENCIAL_CONTA_CORRENTE)"
        " VALUES (900, 1, 10)");
    EXPECT_TRUE(ExisteHomologacaoBoleto(237));
    EXPECT_FALSE(ExisteHomologacaoBoleto(341));
    c.execute(
        "UPDATE KORVA_FIN.CONTA_CORRENTE SET SEQ_CONTA_CORRESPONDENTE = 20 WHERE SEQUENCIAL_CONTA_CORRENTE = "
        "10");
    EXPECT_TRUE(ExisteHomologacaoBoleto(341));
    altera(341);
    EXPECT_TRUE(detalhe().DBEdit1->isReadOnly());
    EXPECT_TRUE(detalhe().DBEdit2->isReadOnly());
    EXPECT_FALSE(detalhe().DBCheckBox1->isEnabled());
    EXPECT_FALSE(detalhe().DBEdit3->isReadOnly());  // the web page stays editable
    bancos().cancel();
    bancos().insert();
    detalhe().FormShow();
    EXPECT_FALSE(detalhe().DBEdit1->isReadOnly());  // a bank being inserted is never locked
}

TEST_F(CadastroBancos, UmTipoPadraoPorBanco) {
    altera(341);
    db::Query& tipos = *detalhe().Q_TipoCodBar;
    ASSERT_EQ(tipos.recordCount(), 1);
    tipos.insert();
    EXPECT_EQ(tipos.fieldByName("CODIGO_BARRA_PADRAO").asInteger(), 0);
    EXPECT_EQ(tipos.fieldByName("CODIGO_BANCO").asInteger(), 341);
    tipos.fieldByName("DESCRICAO").setValue("Segundo tipo");
    detalhe().F_TipoCodBar->Chk_Padrao->setChecked(true);
    prompter->answer(ui::mrOk,
                     QString::fromUtf8("Já existe um Tipo de Codigo de Barras Padrão para este Banco."));
    EXPECT_FALSE(ui::guard(nullptr, [&] { tipos.post(); }));
    detalhe().F_TipoCodBar->Chk_Padrao->setChecked(false);
    EXPECT_TRUE(ui::guard(nullptr, [&] { tipos.post(); }));
    EXPECT_EQ(tipos.fieldByName("CODIGO_BARRA_PADRAO").asInteger(), 0);
    // The default itself saves again (its own id is not "another").
    ASSERT_TRUE(tipos.locate("ID_TIPO_CODBAR", 341));
    tipos.edit();
    detalhe().F_TipoCodBar->Chk_Padrao->setChecked(true);
    EXPECT_TRUE(ui::guard(nullptr, [&] { tipos.post(); }));
    // The grid draws the default type blue and the other black.
    auto* grade = detalhe().findChild<ui::DBGrid*>("DBGrid1");
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->model()->rowCount(), 2);
    for (int linha = 0; linha < 2; ++linha) {
        const QModelIndex i = grade->model()->index(linha, 1);
        const bool padrao = grade->model()->index(linha, 0).data().toString() == "341";
        EXPECT_EQ(i.data(Qt::ForegroundRole).value<QColor>(), padrao ? QColor(Qt::blue) : QColor(Qt::black))
            << i.data().toString().toStdString();
    }
}

TEST_F(CadastroBancos, ExclusaoDoTipoSoDepoisDoUltimoSim) {
    altera(341);
    const auto campos = [&] {
        return scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 341").toInt();
    };
    const auto tipo = [&] {
        return scalar("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE ID_TIPO_CODBAR = 341").toInt();
    };
    ASSERT_EQ(campos(), 14);
    prompter->answer(ui::mrNo, "Existem registros de campos para esse tipo de CodBar.");
    detalhe().bt_ExcluirTpCodBarClick();
    EXPECT_EQ(campos(), 14);
    prompter->answer(ui::mrYes, "Existem registros de campos").answer(ui::mrNo, "Deseja excluir registro?");
    detalhe().bt_ExcluirTpCodBarClick();
    EXPECT_EQ(campos(), 14);  // declining the second question deletes nothing
    EXPECT_EQ(tipo(), 1);
    prompter->answer(ui::mrYes, "Existem registros de campos").answer(ui::mrYes, "Deseja excluir registro?");
    detalhe().bt_ExcluirTpCodBarClick();
    EXPECT_EQ(campos(), 0);
    EXPECT_EQ(tipo(), 0);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
}

TEST_F(CadastroBancos, CopiaDoTipoTudoOuNada) {
    auto& c = base.host();
    const auto tiposDe = [&](int banco) {
        return scalar(
                   QString("SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = %1").arg(banco))
            .toInt();
    };
    // A failure in the middle of the field rows: nothing of the copy is left.
    c.execute(
        "CREATE TRIGGER falha_copia BEFORE INSERT ON \"KORVA_FIN.CONFIG_BOLETO\" WHEN NEW.ORDEM = 5"
        " BEGIN SELECT RAISE(ABORT, 'falha injetada'); END");
    EXPECT_THROW(CopiaTipoCodBar(341, 1), std::exception);
    EXPECT_EQ(tiposDe(1), 1);
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 1 AND ID_TIPO_CODBAR <> 1")
            .toInt(),
        0);
    c.execute("DROP TRIGGER falha_copia");
    // To the same bank: the type and all its rows, never a second default.
    CopiaTipoCodBar(341, 341);
    EXPECT_EQ(tiposDe(341), 2);
    EXPECT_EQ(
        scalar(
            "SELECT COUNT(*) FROM KORVA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND CODIGO_BARRA_PADRAO = 1")
            .toInt(),
        1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_FIN.CONFIG_BOLETO C, KORVA_FIN.TIPO_CODBAR T WHERE "
                     "T.ID_TIPO_CODBAR = C.ID_TIPO_CODBAR"
                     " AND T.CODIGO_BANCO = 341")
                  .toInt(),
              28);
    // The dialog: a destination no bank has is reported and nothing is copied.
    TF_Copia_Config_Boleto dlg(nullptr);
    dlg.idTipoCodBarOrigem = 341;
    dlg.edtBanco->setValue(9999);
    prompter->answer(ui::mrOk, "Banco Destino informado (");
    dlg.B_OKClick();
    EXPECT_EQ(tiposDe(9999), 0);
}

TEST_F(CadastroBancos, CampoDoMapaPeloDicionario) {
    EXPECT_TRUE(CampoDaModalidade("CAMPO_LIVRE"));
    EXPECT_FALSE(CampoDaModalidade("campo_livre"));
    EXPECT_FALSE(CampoDaModalidade("NAO_EXISTE"));
    EXPECT_FALSE(CampoDaModalidade("X' OR '1'='1"));
    altera(341);
    db::Query& tipos = *detalhe().Q_TipoCodBar;
    ASSERT_TRUE(tipos.locate("ID_TIPO_CODBAR", 341));
    TF_TipoCodBar& editor = *detalhe().F_TipoCodBar;
    editor.FormShow();
    // The field rows show under their kind, bar code and typeable line, every group open.
    EXPECT_EQ(editor.grdCfgBoleto->displayedRowCount(), 14);
    EXPECT_EQ(editor.grdCfgBoleto->model()->rowCount(), 16);
    db::Query& campos = *editor.Q_Config_Boleto;
    campos.insert();
    EXPECT_EQ(campos.fieldByName("ORDEM").asInteger(), 7);  // after the bar code's six rows
    EXPECT_EQ(campos.fieldByName("TIPO").asInteger(), 0);
    campos.fieldByName("NOME_CAMPO").setValue("NAO_EXISTE");
    prompter->answer(ui::mrOk, QString::fromUtf8("Nome de Campo Inválido!"));
    EXPECT_FALSE(ui::guard(nullptr, [&] { campos.post(); }));
    campos.fieldByName("NOME_CAMPO").setValue("NOSSO_NUMERO");
    editor.F_Config_Boleto->DBEdit2->link().bind(editor.DS_Config_Boleto, "NOME_CAMPO");
    editor.F_Config_Boleto->DBEdit2Exit();
    EXPECT_EQ(campos.fieldByName("DESCRICAO").asString(), "NOSSO_NUMERO");
    EXPECT_TRUE(ui::guard(nullptr, [&] { campos.post(); }));
}

TEST_F(CadastroBancos, HistoricosDeCreditoEDebito) {
    altera(237);
    db::Query& h = *detalhe().Q_HistConcBanco;
    h.insert();
    EXPECT_EQ(h.fieldByName("ATUALIZA_EXTRATO").asInteger(), 1);
    EXPECT_EQ(h.fieldByName("FORMA_BUSCA_HIST_BANCARIO").asInteger(), 0);
    EXPECT_EQ(h.fieldByName("CODIGO_BANCO").asInteger(), 237);
    TF_Banco_Detalhe_Extrato_Bancario& editor = *detalhe().F_Banco_Detalhe_Extrato_Bancario;
    const struct {
        bool credito;
        int codigo;
        const char* mensagem;
    } casos[] = {
        {true, 20, "Histórico Bancário não é do tipo 'Crédito'."},
        {false, 10, "Histórico Bancário não é do tipo 'Débito'."},
        {true, 77, "Histórico Bancário Inexistente."},
        {true, 11, nullptr},
        {false, 21, nullptr},
    };
    for (const auto& k : casos) {
        h.fieldByName(k.credito ? "CODIGO_HISTORICO_BANCARIO" : "CODIGO_HISTORICO_BANCARIO_DEB")
            .setValue(k.codigo);
        if (k.mensagem) prompter->answer(ui::mrOk, QString::fromUtf8(k.mensagem));
        EXPECT_EQ(ui::guard(nullptr, [&] { editor.HistoricoExit(k.credito); }), k.mensagem == nullptr)
            << k.codigo;
    }
    EXPECT_EQ(h.fieldByName("DESC_HIST_CRE").asString(), "TED RECEBIDA");
    EXPECT_EQ(h.fieldByName("DESC_HIST_DEB").asString(), "PAGAMENTO FORNECEDOR");
    prompter->answer(ui::mrOk, QString::fromUtf8("Campo descrição precisa ser preenchido."));
    EXPECT_FALSE(ui::guard(nullptr, [&] { h.post(); }));
    h.fieldByName("HISTORICO_CORRESPONDENTE").setValue("PIX RECEBIDO");
    EXPECT_TRUE(ui::guard(nullptr, [&] { h.post(); }));
}

}  // namespace modalidade_test
