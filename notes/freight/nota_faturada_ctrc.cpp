/*
 * Lets the user either edit the freight bills of the current load or generate them, and opens the
 * matching window. The load key comes from the current row of the invoiced-notes window's load
 * query. For editing, the load's bills are read first because they supply the company and the
 * first day of the period; the bill list is then narrowed to the load, given its filters and shown
 * modally. Generating goes straight to its own dialog and needs none of that.
 */
#include "notes/freight/nota_faturada_ctrc.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/gerar_frete.h"
#include "notes/invoiced/faturamento.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"

TF_Nota_Faturada_CTRC::TF_Nota_Faturada_CTRC(QWidget* owner) : TFilter5(owner, "F_Nota_Faturada_CTRC") {
    setCaption("Opções");
    cxRadioGroup1 = new ui::RadioGroup(this, "cxRadioGroup1");
    cxRadioGroup1->setItems({"Editar CTRC", "Gerar CTRC"});
    cxRadioGroup1->setItemIndex(0);
    Corpo->addWidget(cxRadioGroup1);
    // The load's bills, lowest key first: the first decides the company and the start of the period.
    Q_FreteCTRC = new db::Query();
    Q_FreteCTRC->setSql(
        "SELECT /*PRG# 8372*/ F.ID_FRETE_CTRC, F.SITUACAO, F.NUMERO_CTRC, F.CODIGO_EMPRESA, F.DATA_EMISSAO,"
        " V.DATA_FECHAMENTO_FRETE\n  FROM KORVA_PEC.FRETE_CTRC F JOIN KORVA_MAT.NOTA_SAIDA N ON"
        " N.SEQUENCIAL_NOTA_SAIDA = F.SEQUENCIAL_NOTA_SAIDA\n  LEFT JOIN KORVA_VEN.VIAGEM_TRANSPORTADORA V ON"
        " V.ID_VIAGEM_TRANSPORTADORA = F.ID_VIAGEM_TRANSPORTADORA\n"
        " WHERE N.SEQUENCIAL_ROMANEIO = :sequencial_romaneio ORDER BY F.ID_FRETE_CTRC");
    SpeedButton2->onClick = [this](QObject*) { B_OKClick(); };
    finishCreate();
}

TF_Nota_Faturada_CTRC::~TF_Nota_Faturada_CTRC() {
    runDestroy();
    delete Q_FreteCTRC;
}

void TF_Nota_Faturada_CTRC::B_OKClick() {
    SpeedButton2Click();
    const QVariant romaneio =
        F_Faturamento ? F_Faturamento->Q_Romaneio->fieldByName("SEQUENCIAL_ROMANEIO").value() : QVariant();
    // Index 1 is "Gerar CTRC", the second item of the radio group; index 0 falls through to the
    // editing path.
    if (cxRadioGroup1->itemIndex() == 1) {
        TF_GerarFrete gera(nullptr);
        gera.showModal();
        return;
    }
    Q_FreteCTRC->close();
    Q_FreteCTRC->paramByName("sequencial_romaneio").setValue(romaneio);
    Q_FreteCTRC->open();
    TF_Fretes_CTRC lista(this);
    lista.editar_frete = 1;
    const QString texto = lista.MainTable->sql().text() + "\n";
    lista.MainTable->close();
    // The condition is appended to the list's own statement, so that statement must not already
    // end in a WHERE or ORDER BY. The text has to be in place before the parameter is set below,
    // since the parameter exists only in the appended part.
    lista.MainTable->setSql(texto + "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO ");
    const QVariant empresa = Q_FreteCTRC->isEmpty() ? QVariant(0) : Q_FreteCTRC->fieldByName("CODIGO_EMPRESA").value();
    // Without bills the period opens at 30/12/1899, the zero date of the date-time type, and the
    // company key is 0.
    const QDate inicio = Q_FreteCTRC->isEmpty() ? QDate(1899, 12, 30)
                                                : Q_FreteCTRC->fieldByName("DATA_EMISSAO").asDateTime().date();
    const QDate hoje = DataHoraServidor().date();
    lista.Q_Empresa->open();
    lista.DBLookupComboBox1->setKeyValue(empresa);
    lista.MovrenDateTimeEdit1->setDate(inicio);
    lista.MovrenDateTimeEdit2->setDate(hoje);
    for (ui::CheckBox* c : {lista.cbPendentes, lista.cbImpressos, lista.cbCancelados}) c->setChecked(true);
    lista.MainTable->paramByName("SEQUENCIAL_ROMANEIO").setValue(romaneio);
    // Runs after the company, period, situations and load key are set, so the filter works on the
    // final values.
    lista.FiltrarTipo();
    lista.showModal();
}
