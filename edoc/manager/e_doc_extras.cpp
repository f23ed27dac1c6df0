// The console's extra buttons (commitment term of the loads, sanitary certificates of authorised notes,
// trip monitoring, insurance endorsement), the access key's pop-up, and the log's warning boxes of the
// print-only installation.
#include <QLayout>

#include "edoc/manager/e_doc.h"
#include "framework/korva.h"
#include "platform/ui/guard.h"
#include "platform/ui/prompter.h"
#include "printing/certificates/certificado_sanitario.h"

namespace {

// Runs a button's handler; a silent abort ends it quietly, any other error goes to the log in red.
void protegido(TF_eDoc* console, const std::function<void()>& acao) {
    try {
        acao();
    } catch (const ui::Abort&) {
    } catch (const std::exception& e) {
        console->exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

}  // namespace

void TF_eDoc::criarBotoesExtras() {
    btnTermoCompromisso = new ui::SpeedButton(this, "btnTermoCompromisso", "Termo Compromisso");
    btnTermoCompromisso->onClick = [this](QObject*) { protegido(this, [this] { btnTermoCompromissoClick(); }); };
    BtnCertificados = new ui::SpeedButton(this, "BtnCertificados", "Certificados");
    BtnCertificados->onClick = [this](QObject*) { protegido(this, [this] { BtnCertificadosClick(); }); };
    BtnMonitoramento = new ui::SpeedButton(this, "BtnMonitoramento", "Monitoramento");
    BtnMonitoramento->onClick = [this](QObject*) { protegido(this, [this] { BtnMonitoramentoClick(); }); };
    for (ui::SpeedButton* b : {btnTermoCompromisso, BtnCertificados, BtnMonitoramento}) {
        b->setVisible(false);
        if (Panel1->layout()) Panel1->layout()->addWidget(b);
    }
    btnAverbarSeguro = new ui::SpeedButton(TabSheetCTe, "btnAverbarSeguro", "Averbar Seguro");
    btnAverbarSeguroViagem = new ui::SpeedButton(TabSheetViagem, "btnAverbarSeguroViagem", "Averbar Seguro");
    for (ui::SpeedButton* b : {btnAverbarSeguro, btnAverbarSeguroViagem}) {
        b->onClick = [this](QObject*) { protegido(this, [this] { btnAverbarSeguroClick(); }); };
        if (auto* aba = qobject_cast<QWidget*>(b->parent()); aba && aba->layout()) aba->layout()->addWidget(b);
    }
    btnDesfazer = new ui::SpeedButton(TabSheetRomaneio, "btnDesfazer", "Desfazer Faturamento");
    btnDesfazer->onClick = [this](QObject*) { protegido(this, [this] { btnDesfazerClick(); }); };
    if (TabSheetRomaneio->layout()) TabSheetRomaneio->layout()->addWidget(btnDesfazer);
    criarMenuChaveAcesso();
    if (lblChaveDFe) ui::setPopupMenu(lblChaveDFe, ppChaveAcesso);
    ui::setPopupMenu(lblChaveAcesso, ppChaveAcesso);
}

// The current tab's selection (the load list on the load tab), the company of the document list.
void TF_eDoc::btnTermoCompromissoClick() {
    db::Query* selecao = selecionarNFe();
    QList<double> notas;
    for (selecao->first(); !selecao->eof(); selecao->next()) notas << selecao->fieldByName("ID_NOTA_FISCAL").asFloat();
    const int codigoEmpresa =
        empresa_ ? empresa_ : (selecao->isEmpty() ? 0 : int(selecao->fieldByName("CODIGO_EMPRESA").asInteger()));
    ::btnTermoCompromissoClick(codigoEmpresa, notas, imprimeDocumentoSemTela);
}

// The certificate of each selected authorised note, the selection's current row following the note being
// printed.
void TF_eDoc::BtnCertificadosClick() {
    db::Query* selecao = selecionarNFe();
    verificaSelecaoAutorizada(*selecao);
    for (selecao->first(); !selecao->eof(); selecao->next()) imprimirCertificadoInspecao(*selecao);
}
