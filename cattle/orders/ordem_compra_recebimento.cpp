// The purchase-order editor's reception link, receiving rancher and property, slaughter destination with
// the rancher's signature card, and the slaughter responsible.
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include "cattle/orders/ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe.h"
#include "framework/korva.h"
#include "framework/korva_forms.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

std::function<void(const QString&)> TF_OrdemCompraDetalhe::AbreArquivo = [](const QString& arquivo) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(arquivo));
};

namespace {
db::Connection& conexao() { return db::defaultDatabase()->connection(); }
}  // namespace

bool TF_OrdemCompraDetalhe::habilitaVinculoRecebimento(bool mostraMensagem) {
    if (!mostraVinculo_) return true;
    const std::initializer_list<QWidget*> controles{b_vincularOrdemRecebimento, DBEditOrdemRecebimento,
                                                     bPesquisaOrdemRecebimento};
    for (QWidget* w : controles) w->setEnabled(true);
    const QVariant guardado = conexao().scalar(
        "SELECT ID_ORDEM_RECEBIMENTO FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :ID",
        {{"ID", idOrdem()}});
    b_vincularOrdemRecebimento->setCaption(guardado.isNull() ? "Vincular Recebimento" : "Desfazer Vínculo");
    if (conexao()
            .scalar("SELECT COUNT(*) FROM KORVA_PEC.LOTE_ABATE WHERE ID_ORDEM_COMPRA_GADO = :ID AND "
                    "DATA_LIBERACAO_FAT IS NOT NULL",
                    {{"ID", idOrdem()}})
            .toInt() > 0) {
        for (QWidget* w : controles) w->setEnabled(false);
        if (mostraMensagem)
            ui::showMessage("Operação não permitida! Ordem de Compra Liberada para Faturamento!",
                            ui::MessageKind::Warning);
        return false;
    }
    return true;
}

void TF_OrdemCompraDetalhe::vinculaOrdemRecebimento(double id, const QVariant& recebimento) {
    if (!mostraVinculo_) return;
    if (b_vincularOrdemRecebimento->caption() == "Desfazer Vínculo") {
        try {
            conexao().execute(
                "BEGIN korva_pec.pkg_ordem_compra_gado.desvincular_ordem_recebimento(:ID); END;",
                {{"ID", id}});
            b_vincularOrdemRecebimento->setCaption("Vincular Recebimento");
            db::Query& o = ordem();
            if (o.state() == db::DataSetState::Browse) o.edit();
            o.fieldByName("ID_ORDEM_RECEBIMENTO").clear();
            DBEditOrdemRecebimentoExit();
        } catch (...) {
            b_vincularOrdemRecebimento->setCaption("Desfazer Vínculo");
            throw;
        }
        return;
    }
    if (recebimento.isNull() || recebimento.toDouble() == 0) {
        ui::showMessage("Informe a Ordem de Recebimento!", ui::MessageKind::Warning);
        DBEditOrdemRecebimento->setFocus();
        return;
    }
    try {
        conexao().execute("BEGIN korva_pec.pkg_ordem_compra_gado.vincular_ordem_recebimento(:ID, :R); END;",
                          {{"ID", id}, {"R", recebimento}});
        b_vincularOrdemRecebimento->setCaption("Desfazer Vínculo");
    } catch (...) {
        b_vincularOrdemRecebimento->setCaption("Vincular Recebimento");
        throw;
    }
}

void TF_OrdemCompraDetalhe::b_vincularOrdemRecebimentoClick() {
    if (!habilitaVinculoRecebimento(true)) return;
    vinculaOrdemRecebimento(idOrdem(), ordem().fieldByName("ID_ORDEM_RECEBIMENTO").value());
    // The receptions show their origin through the link: they and their heads are read again.
    abreRecebimentos();
}

void TF_OrdemCompraDetalhe::DBEditOrdemRecebimentoExit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    if (o.fieldByName("ID_ORDEM_RECEBIMENTO").asFloat() == 0)
        o.fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").clear();
    const QVariant procedencia = conexao().scalar(
        "SELECT DECODE(R.TIPO_PROCEDENCIA, 'C', E.NOME, R.PROCEDENCIA) FROM KORVA_PEC.ORDEM_COMPRA_GADO R "
        "LEFT JOIN "
        "KORVA_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE_PROPRIETARIO WHERE R.ID_ORDEM_COMPRA_GADO = "
        ":R AND R.TIPO_REGISTRO = 'R'",
        {{"R", o.fieldByName("ID_ORDEM_RECEBIMENTO").value()}});
    if (!procedencia.isNull()) o.fieldByName("PROCEDENCIA_ORDEM_RECEBIMENTO").setValue(procedencia);
}

void TF_OrdemCompraDetalhe::edtPecuaristaRecebExit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    const double codigo = o.fieldByName("CODIGO_ENTIDADE_RECEB").asFloat();
    if (codigo == 0) {
        o.fieldByName("NOME_ENTIDADE_RECEB").clear();
        o.fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB").clear();
        return;
    }
    const db::ResultSet rs = conexao().select(
        "SELECT E.ID_ENTIDADE, E.NOME, NVL(E.ATIVA, 1), (SELECT COUNT(*) FROM "
        "KORVA_VEN.RELACIONAMENTO_ENTIDADE R, "
        "KORVA_VEN.TIPO_ENTIDADE T WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND T.ID_TIPO_ENTIDADE = "
        "R.ID_TIPO_ENTIDADE AND "
        "T.CODIGO_TIPO_ENTIDADE = 5) FROM KORVA_VEN.ENTIDADE E WHERE E.CODIGO_ENTIDADE = :C",
        {{"C", codigo}});
    o.fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB")
        .setValue(rs.rows.isEmpty() ? QVariant() : rs.rows[0].value(0));
    if (!rs.rows.isEmpty() && rs.rows[0].value(2).toInt() == 0) {
        ui::showMessage(
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::MessageKind::Error);
        ui::silentAbort();
    }
    if (rs.rows.isEmpty() || rs.rows[0].value(3).toInt() == 0) {
        ui::showMessage("O Código selecionado não é um pecuarista válido! ", ui::MessageKind::Information);
        o.fieldByName("NOME_ENTIDADE_RECEB").clear();
        edtPecuaristaReceb->setFocus();
        return;
    }
    o.fieldByName("NOME_ENTIDADE_RECEB").setValue(rs.rows[0].value(1));
}

void TF_OrdemCompraDetalhe::edtPropriedadeRecebExit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    const double prop = o.fieldByName("ID_PROPRIEDADE_RURAL_RECEB").asFloat();
    if (prop == 0) {
        o.fieldByName("DESC_PROPRIEDADE_RECEBIMENTO").clear();
        return;
    }
    if (!F_OrdemCompra->ValidaPropriedade(prop, o.fieldByName("ID_ENTIDADE_PROPRIETARIO_RECEB").asFloat())) {
        edtPropriedadeReceb->setFocus();
        return;
    }
    db::Query& b = *F_OrdemCompra->Q_VerificaSituacao;
    b.close();
    b.paramByName("ID_PROPRIEDADE_RURAL").setAsFloat(prop);
    b.open();
    if (!b.isEmpty() && b.fieldByName("TIPO").asString() == "B" &&
        b.fieldByName("SITUACAO_APROVACAO").asString() != "A") {
        ui::showMessage(
            "Atenção! Propriedade Rural Bloqueada!\rMotivo: " + b.fieldByName("MOTIVO").asString(),
            ui::MessageKind::Warning, "Atenção");
        edtPropriedadeReceb->setFocus();
        return;
    }
    o.fieldByName("DESC_PROPRIEDADE_RECEBIMENTO")
        .setValue(conexao().scalar(
            "SELECT DESCRICAO FROM KORVA_PEC.PROPRIEDADE_RURAL WHERE ID_PROPRIEDADE_RURAL = :P",
            {{"P", prop}}));
}

void TF_OrdemCompraDetalhe::DBEdt_ProcedenciaExit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    const QString sigla = o.fieldByName("SIGLA").asString().trimmed();
    if (sigla.isEmpty()) {
        for (const char* f :
             {"ID_DESTINO_ABATE", "SIGLA", "DESCRICAO_DESTINO_ABATE", "EXIGE_CONFERENCIA_ASSINATURA"})
            o.fieldByName(f).clear();
    } else {
        // An inactive destination counts as one that does not exist.
        const db::ResultSet rs = conexao().select(
            "SELECT RASTREADO, DESCRICAO, ID_DESTINO_ABATE, EXIGE_CONFERENCIA_ASSINATURA FROM "
            "KORVA_PEC.DESTINO_ABATE "
            "WHERE SIGLA = :S AND TIPO_DESTINO = 'P' AND NVL(ATIVO, 1) = 1",
            {{"S", sigla}});
        if (rs.rows.isEmpty()) {
            o.fieldByName("DESCRICAO_DESTINO_ABATE").clear();
            ui::showMessage("Sigla não cadastrada ou inativa!!", ui::MessageKind::Warning);
            DBEdt_Procedencia->setFocus();
            o.fieldByName("SIGLA").clear();
            o.fieldByName("EXIGE_CONFERENCIA_ASSINATURA").setAsInteger(0);
        } else {
            o.fieldByName("RASTREADO").setValue(rs.rows[0].value(0));
            o.fieldByName("DESCRICAO_DESTINO_ABATE").setValue(rs.rows[0].value(1));
            o.fieldByName("ID_DESTINO_ABATE").setValue(rs.rows[0].value(2));
            o.fieldByName("EXIGE_CONFERENCIA_ASSINATURA").setValue(rs.rows[0].value(3));
        }
    }
    atualizaCartaoAssinatura();
}

void TF_OrdemCompraDetalhe::atualizaCartaoAssinatura() {
    db::Query& o = ordem();
    bVisualizarCartaoAssinatura->setVisible(false);
    const bool exige = o.fieldByName("EXIGE_CONFERENCIA_ASSINATURA").asInteger() == 1;
    pnlCartaoAssinatura->setVisible(exige);
    if (!exige || o.fieldByName("ID_PECUARISTA").asFloat() == 0) return;
    const db::ResultSet rs = conexao().select(
        "SELECT DATA_VIGENCIA FROM KORVA_PEC.PECUARISTA_ASSINATURA WHERE ID_PECUARISTA = :P ORDER BY "
        "DATA_INCLUSAO DESC",
        {{"P", o.fieldByName("ID_PECUARISTA").value()}});
    if (rs.rows.isEmpty()) {
        ui::setColor(pnlCartaoAssinatura, Qt::red);
        lblCartaoAssinatura->setText("Cartão de Assinatura não Anexado no Cadastro de Pecuarista");
    } else if (!rs.rows[0].value(0).isNull()) {
        ui::setColor(pnlCartaoAssinatura, Qt::red);
        lblCartaoAssinatura->setText(
            "Cartão de Assinatura Expirado em " +
            db::fromJulian(rs.rows[0].value(0).toDouble()).date().toString("dd/MM/yyyy"));
    } else {
        ui::setColor(pnlCartaoAssinatura, QColor(0x00, 0xB9, 0x00));
        lblCartaoAssinatura->setText("Cartão de Assinatura Anexado");
        bVisualizarCartaoAssinatura->setVisible(true);
    }
}

// The card is written under its base name only, in a folder of this window's own that is removed with
// the window, and only a PDF or a picture (a scanned card included) is handed to the desktop.
void TF_OrdemCompraDetalhe::visualizaCartaoAssinatura() {
    const db::ResultSet rs = conexao().select(
        "SELECT CARTAO_ASSINATURA_NOME, CARTAO_ASSINATURA_ARQUIVO FROM KORVA_PEC.PECUARISTA_ASSINATURA WHERE "
        "ID_PECUARISTA = :P "
        "ORDER BY DATA_INCLUSAO DESC",
        {{"P", ordem().fieldByName("ID_PECUARISTA").value()}});
    const QString nome = rs.rows.isEmpty()
                             ? QString()
                             : QFileInfo(rs.rows[0].value(0).toString().replace('\\', '/')).fileName();
    if (nome.trimmed().isEmpty()) {
        ui::showMessage("Cartão de Assinatura não Anexado! Verifique.", ui::MessageKind::Information);
        return;
    }
    try {
        const QString extensao = QFileInfo(nome).suffix().toLower();
        static const QStringList permitidas{"pdf", "png", "jpg", "jpeg", "tif", "tiff", "bmp", "gif"};
        if (!permitidas.contains(extensao))
            throw std::runtime_error("tipo de arquivo não permitido (" + nome.toStdString() + ")");
        if (!pastaCartao_) pastaCartao_ = std::make_unique<QTemporaryDir>();
        if (!pastaCartao_->isValid()) throw std::runtime_error("pasta temporária indisponível");
        const QString arquivo = pastaCartao_->filePath(nome);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(rs.rows[0].value(1).toByteArray()) < 0)
            throw std::runtime_error(f.errorString().toStdString());
        f.close();
        AbreArquivo(arquivo);
    } catch (const std::exception& e) {
        ui::showMessage("Erro ao Carregar o Cartão de Assinatura!" + QString::fromUtf8(e.what()),
                        ui::MessageKind::Error);
    }
}

void TF_OrdemCompraDetalhe::DBEDT_ResponsavelAbateExit() {
    db::Query& o = ordem();
    if (o.state() == db::DataSetState::Browse) o.edit();
    if (o.fieldByName("CODIGO_RESPONSAVEL_ABATE").asString().trimmed().isEmpty()) {
        o.fieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE").clear();
        o.fieldByName("RESPONSAVEL_ABATE").clear();
        return;
    }
    const db::ResultSet rs =
        conexao().select("SELECT ID_ENTIDADE, NOME FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
                         {{"C", o.fieldByName("CODIGO_RESPONSAVEL_ABATE").value()}});
    if (rs.rows.isEmpty() || rs.rows[0].value(0).toDouble() == 0) {
        o.fieldByName("RESPONSAVEL_ABATE").clear();
        o.fieldByName("CODIGO_RESPONSAVEL_ABATE").clear();
        ui::showMessage("Responsável não encontrado, ou não cadastrado", ui::MessageKind::Warning);
        DBEDT_ResponsavelAbate->setFocus();
        ui::silentAbort();
    }
    o.fieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(rs.rows[0].value(0));
    if (EntidadeAtiva(o.fieldByName("ID_ENTIDADE_PROPRIETARIO").asFloat()) == 0) {
        ui::showMessage(
            "Atenção! Esse Pecuarista encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ",
            ui::MessageKind::Error);
        ui::silentAbort();
    }
    o.fieldByName("RESPONSAVEL_ABATE").setValue(rs.rows[0].value(1));
}

void TF_OrdemCompraDetalhe::configuraResponsavelAbate(const QString& tipoAbate) {
    db::Query& o = ordem();
    if (tipoAbate != "T") {
        PNL_ResponsavelAbate->setVisible(false);
        if (!o.fieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE").isNull() ||
            !o.fieldByName("CODIGO_RESPONSAVEL_ABATE").isNull()) {
            if (o.state() == db::DataSetState::Browse) o.edit();
            for (const char* f :
                 {"ID_ENTIDADE_RESPONSAVEL_ABATE", "CODIGO_RESPONSAVEL_ABATE", "RESPONSAVEL_ABATE"})
                o.fieldByName(f).clear();
        }
        return;
    }
    PNL_ResponsavelAbate->setVisible(true);
    if (DBEDT_ResponsavelAbate->isEnabled() && o.fieldByName("CODIGO_RESPONSAVEL_ABATE").isNull() &&
        o.fieldByName("Código Pecuarista").asFloat() != 0) {
        if (o.state() == db::DataSetState::Browse) o.edit();
        o.fieldByName("ID_ENTIDADE_RESPONSAVEL_ABATE").setValue(o.fieldByName("ID_PECUARISTA").value());
        o.fieldByName("CODIGO_RESPONSAVEL_ABATE").setValue(o.fieldByName("Código Pecuarista").value());
        o.fieldByName("RESPONSAVEL_ABATE")
            .setValue(conexao().scalar("SELECT NOME FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :E",
                                       {{"E", o.fieldByName("ID_PECUARISTA").value()}}));
    }
}
