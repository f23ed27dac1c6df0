/*
 * Gives the incoming-note windows a common way to refuse a value, a common lookup and one shared
 * ledger account statement. The refusal does not return to its caller, so code after it runs only
 * for accepted values.
 */
#include "notes/incoming/entrada_dialogos.h"

#include <QWidget>
#include <memory>

#include "framework/pesquisa_global5.h"
#include "platform/ui/guard.h"

void recusaEntrada(const QString& texto, ui::MessageKind tipo, QWidget* foco) {
    ui::showMessage(texto, tipo, tipo == ui::MessageKind::Warning ? QString::fromUtf8("Atenção") : QString());
    // The control may be null, disabled or on a hidden page; the refusal then still ends the
    // handler and just leaves the focus alone.
    if (foco && foco->isEnabled() && foco->isVisible()) foco->setFocus();
    ui::silentAbort();
}

QVariant pesquisaEntrada(const QString& sql, int resultado, int padrao, int operador, bool porPalavra) {
    // The module-wide dialog once the library has loaded; a dialog of its own otherwise.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
    if (!p) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        p = propria.get();
    }
    return p->Open(sql, resultado, padrao, operador, porPalavra ? pgWordSearch : pgSingle);
}

QString sqlContaContabilEmpenho() {
    // Subqueries instead of joins keep one row per account however many cost objects it has. The
    // two MIN columns are picked independently: with objects 10 "Zinco" and 20 "Cobre" they give
    // 10 and "Cobre", so they describe one object only when POSSUI_OBJETO_CUSTO is 1. With no
    // object they are null.
    return "SELECT C.CODIGO_CONTA_CONTABIL, C.CONTA, NVL(C.POSSUI_CENTRO_CUSTO, 0) AS POSSUI_CENTRO_CUSTO,\n"
           "       (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL =\n"
           "         C.CODIGO_CONTA_CONTABIL) AS POSSUI_OBJETO_CUSTO,\n"
           "       (SELECT MIN(O.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O WHERE O.CODIGO_CONTA_CONTABIL =\n"
           "         C.CODIGO_CONTA_CONTABIL) AS CODIGO_OBJETO_CUSTO,\n"
           "       (SELECT MIN(OC.DESCRICAO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO O JOIN KORVA_GER.OBJETO_CUSTO OC\n"
           "         ON OC.CODIGO_OBJETO_CUSTO = O.CODIGO_OBJETO_CUSTO WHERE O.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)\n"
           "         AS DESCRICAO\n"
           "  FROM KORVA_FIS.CONTA_CONTABIL C WHERE C.CONTA = :CODIGO_EMPENHO\n"
           "   AND (C.CODIGO_EMPRESA = :CODIGO_EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F\n"
           "        WHERE F.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA))";
}
