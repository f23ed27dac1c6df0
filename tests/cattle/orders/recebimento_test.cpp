// The editor's reception link, slaughter destination with the signature card, slaughter responsible and
// the enabling of an approved order for modification.
#include <QFile>
#include <QFileInfo>

#include "cattle/orders/login_ordem_compra.h"
#include "platform/ui/controls.h"
#include "tests/cattle/orders/ordens_fixture.h"
#include "tests/support/user_hands.h"

namespace hands = korva::test;

namespace ordens_test {

TEST_F(Ordens, LinkingAndUnlinkingAReceptionOrder) {
    // A reception of order 7: its origin shows the linked reception order's once linked.
    exec("INSERT INTO KORVA_PEC.RECEBIMENTO_GADO (ID_RECEBIMENTO_GADO, ID_ORDEM_COMPRA_GADO, DATA_RECEBIMENTO, "
         "PECUARISTA_PRINCIPAL, ID_ENTIDADE_PROPRIETARIO, ID_PROPRIEDADE_RURAL, QUANTIDADE) VALUES (107, 7, TRUNC(SYSDATE), 1, "
         "104, 204, 10)");
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        ASSERT_TRUE(hands::pickTab(d.TabSheet9));
        const QString propria = d.Q_Recebimento->fieldByName("Procedência").asString();
        EXPECT_NE(propria, "Leilão Regional de Campo Grande");
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), "Vincular Recebimento");
        prompts->answer(ui::mrOk, "Informe a Ordem de Recebimento!");
        hands::press(d.b_vincularOrdemRecebimento);
        hands::type(d.DBEditOrdemRecebimento, "20");
        EXPECT_EQ(d.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").asString(),
                  "Leilão Regional de Campo Grande");
        hands::press(d.b_vincularOrdemRecebimento);
        EXPECT_EQ(d.b_vincularOrdemRecebimento->caption(), "Desfazer Vínculo");
        EXPECT_EQ(d.Q_Recebimento->fieldByName("Procedência").asString(), "Leilão Regional de Campo Grande");
        EXPECT_EQ(
            scalar(
                "SELECT ID_ORDEM_RECEBIMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7")
                .toInt(),
            20);
        hands::press(d.b_vincularOrdemRecebimento);
        EXPECT_TRUE(
            scalar(
                "SELECT ID_ORDEM_RECEBIMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 7")
                .isNull());
        EXPECT_TRUE(d.MainTable->fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").isNull());
        EXPECT_EQ(d.Q_Recebimento->fieldByName("Procedência").asString(), propria);
    });
    // With a lot released to billing the link is refused.
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET ID_ORDEM_RECEBIMENTO = 20 WHERE ID_ORDEM_COMPRA_GADO = 8");
    recarrega(j);
    noEditor(j, 8, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_FALSE(d.b_vincularOrdemRecebimento->isEnabled());
        EXPECT_FALSE(d.bPesquisaOrdemRecebimento->isEnabled());
        EXPECT_FALSE(d.DBEditOrdemRecebimento->isEnabled());
        // The disabled button's own check is out of a user's reach: called directly.
        prompts->answer(ui::mrOk, "Ordem de Compra Liberada para Faturamento!");
        d.b_vincularOrdemRecebimentoClick();
    });
    EXPECT_EQ(
        scalar("SELECT ID_ORDEM_RECEBIMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 8")
            .toInt(),
        20);
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, TheDestinationShowsTheRanchersSignatureCardAndOpensItSafely) {
    exec(
        "UPDATE KORVA_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = '..\\..\\cartao joao.pdf', "
        "CARTAO_ASSINATURA_ARQUIVO = :B",
        {{"B", QByteArray("%PDF-1.4 cartao")}});
    exec("UPDATE KORVA_PEC.DESTINO_ABATE SET ATIVO = 0 WHERE ID_DESTINO_ABATE = 1");
    QStringList abertos;
    TF_OrdemCompraDetalhe::AbreArquivo = [&](const QString& a) {
        QFile f(a);
        f.open(QIODevice::ReadOnly);
        abertos << QFileInfo(a).fileName() + "=" + QString::fromLatin1(f.readAll());
    };
    TF_OrdemCompra& j = abre();
    // Order 6 belongs to João (card without validity date).
    noEditor(j, 6, [&](TF_OrdemCompraDetalhe& d) {
        prompts->answer(ui::mrOk, "Sigla não cadastrada ou inativa!!");
        hands::type(d.DBEdt_Procedencia, "MI");  // inactive
        EXPECT_TRUE(d.MainTable->fieldByName("SIGLA").isNull());
        hands::type(d.DBEdt_Procedencia, "UE");
        EXPECT_EQ(d.MainTable->fieldByName("ID_DESTINO_ABATE").asInteger(), 2);
        EXPECT_EQ(d.lblCartaoAssinatura->text(), "Cartão de Assinatura Anexado");
        EXPECT_FALSE(d.bVisualizarCartaoAssinatura->isHidden());
        hands::press(d.bVisualizarCartaoAssinatura);
        // Scanned cards open too; any other kind of file is not handed to the desktop.
        for (const char* nome : {"cartao.jpeg", "cartao.TIF"}) {
            exec(QString("UPDATE KORVA_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = '%1'").arg(nome));
            hands::press(d.bVisualizarCartaoAssinatura);
        }
        exec("UPDATE KORVA_PEC.PECUARISTA_ASSINATURA SET CARTAO_ASSINATURA_NOME = 'cartao.exe'");
        prompts->answer(ui::mrOk, "Erro ao Carregar o Cartão de Assinatura!");
        hands::press(d.bVisualizarCartaoAssinatura);
        exec(
            "UPDATE KORVA_PEC.PECUARISTA_ASSINATURA SET DATA_VIGENCIA = TO_DATE('01/02/2026', 'DD/MM/YYYY')");
        d.atualizaCartaoAssinatura();
        EXPECT_EQ(d.lblCartaoAssinatura->text(), "Cartão de Assinatura Expirado em 01/02/2026");
    });
    TF_OrdemCompraDetalhe::AbreArquivo = [](const QString&) {};
    EXPECT_EQ(abertos, (QStringList{"cartao joao.pdf=%PDF-1.4 cartao", "cartao.jpeg=%PDF-1.4 cartao", "cartao.TIF=%PDF-1.4 cartao"}));
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

// An order slaughtered by others shows its responsible, checked as it is typed. Back to own slaughter, a
// rancher code cleared to 0 leaves nothing of the previous rancher nor of the responsible.
TEST_F(Ordens, ThirdPartySlaughterTakesTheRancherAsResponsibleAndOwnSlaughterClearsIt) {
    exec("UPDATE KORVA_PEC.ORDEM_COMPRA_GADO SET TIPO_ABATE = 'T', ID_ENTIDADE_RESPONSAVEL_ABATE = ID_ENTIDADE_PROPRIETARIO "
         "WHERE ID_ORDEM_COMPRA_GADO = 7");
    TF_OrdemCompra& j = abre();
    noEditor(j, 7, [&](TF_OrdemCompraDetalhe& d) {
        db::Query& o = *d.MainTable;
        EXPECT_TRUE(d.PNL_ResponsavelAbate->isVisibleTo(&d));
        EXPECT_EQ(o.fieldByName("RESPONSAVEL_ABATE").asString(), "Maria Aparecida Souza");
        prompts->answer(ui::mrOk, "Responsável não encontrado, ou não cadastrado");
        EXPECT_FALSE(hands::type(d.DBEDT_ResponsavelAbate, "9999"));
        EXPECT_TRUE(hands::type(d.DBEDT_ResponsavelAbate, "2002"));
        EXPECT_EQ(o.fieldByName("RESPONSAVEL_ABATE").asString(), "Maria Aparecida Souza");
        hands::choose(d.cxDBRadioGroup1, "Próprio");
        EXPECT_FALSE(d.PNL_ResponsavelAbate->isVisibleTo(&d));
        hands::type(d.DBEdit2, "0");
        for (const char* f : {"Pecuarista", "ID_ENTIDADE_PROPRIETARIO", "ID_PECUARISTA", "CODIGO_RESPONSAVEL_ABATE",
                              "ID_ENTIDADE_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
            EXPECT_TRUE(o.fieldByName(f).isNull()) << f;
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

TEST_F(Ordens, AnApprovedOrderIsEnabledForModificationAfterTheLogin) {
    TF_OrdemCompra& j = abre();
    noEditor(j, 3, [&](TF_OrdemCompraDetalhe& d) {
        EXPECT_TRUE(d.btnModificar->isEnabled());
        ui::ModalDriver login;
        login.on("F_LoginOrdemCompra", [](ui::Form& f) {
            auto& l = static_cast<TF_LoginOrdemCompra&>(f);
            l.FormActivate();
            hands::type(l.Edit2, "frigovale");
            hands::press(l.B_Ok);
            return l.modalResult();
        });
        hands::press(d.btnModificar);
        EXPECT_TRUE(d.v_modifica);
        EXPECT_EQ(d.MainTable->fieldByName("Situação").asString(), "FE");
    });
    EXPECT_EQ(situacao(3), "FE");
    EXPECT_GT(scalar("SELECT ID_MODIFICA_OC FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = 3")
                  .toInt(),
              0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM KORVA_PEC.HISTORICO_APROVACAO_COMPRA WHERE ID_ORDEM_COMPRA_GADO = "
                     "3 AND TIPO = 'CA'")
                  .toInt(),
              1);
    // An order with a reception cannot be modified.
    noEditor(j, 1, [&](TF_OrdemCompraDetalhe& d) {
        prompts->answer(ui::mrOk, "A ordem de compra já possui recebimento");
        hands::press(d.btnModificar);
        EXPECT_FALSE(d.v_modifica);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join("|").toStdString();
}

}  // namespace ordens_test
