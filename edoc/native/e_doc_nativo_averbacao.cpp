// The insurance endorsement of CT-e from the console: each selected CT-e endorsed (or, once cancelled,
// its endorsement withdrawn) at the endorsement service, the answer recorded on the CT-e's insurance rows,
// its trip order's insurance and the manifests that carry it.
#include "edoc/native/averbacao_seguro.h"
#include "edoc/native/e_doc_nativo.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"

void TF_eDoc_Nativo::btnAverbarSeguroClick() {
    RichEditLog->clear();
    exibirLog("Iniciando processo de Averbação Seguro CTe...", Qt::black);
    try {
        selecionarCTe();
        averbarSeguroCTeSelecionados(ctesSelecionados());
    } catch (const std::exception&) {
        // Reported in the log by the endorsement itself.
    }
}

void TF_eDoc_Nativo::averbarSeguroCTeSelecionados(const QList<double>& ids) {
    try {
        averbarSeguroCTe(ids);
        averbarSeguroCTe(cteAverbacaoPendente());
        atualizarGradeCTe();
    } catch (const std::exception& e) {
        atualizarGradeCTe();
        exibirLog(QString::fromUtf8(e.what()), Qt::red);
    }
}

QList<double> TF_eDoc_Nativo::cteAverbacaoPendente() { return ::cteAverbacaoPendente(); }

void TF_eDoc_Nativo::averbarSeguroCTe(const QList<double>& ids) {
    ::averbarSeguroCTe(ids, [this](const QString& texto, const QColor& cor) { exibirLog(texto, cor); });
}

void TF_eDoc_Nativo::registrarAverbacaoCTe(const TXMLAverbacao& r, bool cancelamento, double idCte) {
    ::registrarAverbacaoCTe(r, cancelamento, idCte);
}
