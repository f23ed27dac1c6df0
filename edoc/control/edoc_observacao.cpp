#include "edoc/control/edoc_observacao.h"

#include <QTextCursor>
#include <QVBoxLayout>

#include "edoc/control/controle_tipo_documento.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/prompter.h"

TF_eDocObservacao* F_eDocObservacao = nullptr;

TF_eDocObservacao::TF_eDocObservacao(QWidget* owner) : TF_DetailGrid5(owner, "F_eDocObservacao") {
    setCaption("Observações");
    B_Novo->setVisible(false);
    Corpo->addWidget(new ui::Label(this, "Label1", "Observações"));
    DBMemo1 = new ui::DBMemo(this, "DBMemo1");
    Corpo->addWidget(DBMemo1, 1);
    finishCreate();
}

TF_eDocObservacao::~TF_eDocObservacao() {
    if (F_eDocObservacao == this) F_eDocObservacao = nullptr;
}

void TF_eDocObservacao::prc_set_dsObservacoes(db::DataSource* p_dataSource) {
    _dataSource = p_dataSource;
    DBMemo1->bind(p_dataSource, "OBSERVACOES");
}

void TF_eDocObservacao::FormShow() {
    TF_DetailGrid5::FormShow();
    DBMemo1->setReadOnly(_situacao == "C");
    DBMemo1->moveCursor(QTextCursor::End);
}

void TF_eDocObservacao::B_GravaClick() {
    gravaObservacoes();
    closeForm();
}

void TF_eDocObservacao::gravaObservacoes() {
    if (!_telaEdoc) return;
    const QString nfe = "Atenção! Existe mais de uma NFe selecionada. Esta observação será aplicada em todas NFe´s "
                        "selecionadas.\rCofirma a operação?";
    if (_tipoObservacao == "ne")
        grava(*_telaEdoc->selecionarNFe(), "id_nota_fiscal",
              "BEGIN UPDATE KORVA_MAT.NOTA_ENTRADA SET OBSERVACOES_ADICIONAIS = :TEXTO WHERE ID_NOTA_FISCAL = :ID; END;", nfe);
    else if (_tipoObservacao == "ns")
        grava(*_telaEdoc->selecionarNFe(), "id_nota_fiscal",
              "BEGIN UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES_CORPO = :TEXTO WHERE ID_NOTA_FISCAL = :ID; END;", nfe);
    else if (_tipoObservacao == "ct")
        grava(*_telaEdoc->selecionarCTe(), "id_cte",
              "BEGIN UPDATE KORVA_FIS.CTE SET OBSERVACOES_GERAIS = :TEXTO WHERE ID_CTE = :ID; END;",
              "Atenção! Existe mais de uma CTe selecionada. Esta observação será aplicada em todas CTe´s "
              "selecionadas.\rCofirma a operação?");
    else if (_tipoObservacao == "mdf") {
        // The manifests the console marked for the observation (KORVA.CLAUSULA_IN key 4).
        db::Query manifestos;
        manifestos.setSql("SELECT ID_MDFE FROM KORVA_FIS.MDFE WHERE ID_MDFE IN "
                          "(SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 4) ORDER BY ID_MDFE");
        manifestos.open();
        grava(manifestos, "ID_MDFE",
              "BEGIN UPDATE KORVA_FIS.MDFE SET INFORMACAO_COMPLEMENTAR = :TEXTO WHERE ID_MDFE = :ID; END;",
              "Atenção! Existe mais de uma MDFe selecionada. Esta observação será aplicada em todas MDFe´s "
              "selecionadas.\rCofirma a operação?");
    }
}

void TF_eDocObservacao::grava(db::Query& Q_Notas, const QString& campoId, const QString& sql, const QString& pergunta) {
    Q_Notas.first();
    if (Q_Notas.recordCount() > 1 &&
        ui::prompter().message(ui::MessageKind::Warning, "Atenção", pergunta, ui::Buttons::YesNo, ui::mrNo) != ui::mrYes)
        return;
    db::Database& base = _database ? *_database : *db::defaultDatabase();
    QStringList linhas = DBMemo1->lines();
    QString texto;
    for (const QString& l : linhas) texto += l + "\r\n";
    if (DBMemo1->toPlainText().isEmpty()) texto.clear();
    if (!base.inTransaction()) base.startTransaction();
    try {
        for (Q_Notas.first(); !Q_Notas.eof(); Q_Notas.next())
            base.connection().execute(sql, {{"TEXTO", texto}, {"ID", Q_Notas.fieldByName(campoId).value()}});
        base.commit();
    } catch (const std::exception& e) {
        if (base.inTransaction()) base.rollback();
        ui::showMessage("Problemas ao gravar Observações!\r" + QString::fromUtf8(e.what()), ui::MessageKind::Error);
    }
}
