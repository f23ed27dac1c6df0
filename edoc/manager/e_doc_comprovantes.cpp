// The console's receipts: the delivery receipts and the stub relation of the selected notes.
#include <memory>

#include "edoc/manager/comprovante_entrega.h"
#include "edoc/manager/e_doc.h"
#include "edoc/manager/relacao_canhotos.h"
#include "logistics/freight/imprime_documento.h"
#include "platform/db/query.h"
#include "platform/ui/guard.h"

// The console's outputs that a caller may route elsewhere: the document-model printing and the printer.
void TF_eDoc::prepararSaidasImpressao() {
    imprimeDocumentoSemTela = [](int id, const QList<QPair<QString, QString>>& parametros) {
        // The window lives in its variable for the call; its own B_Visualiza is the sender.
        std::unique_ptr<TF_ImprimeDocumento> janela(F_ImprimeDocumento = new TF_ImprimeDocumento());
        janela->ImprimeDocumentoSemTela(id, parametros, janela->B_Visualiza);
    };
    saidaFormulario = &TImpressaoFormulario::impressora;
}

void TF_eDoc::imprimirComprovantes(const PedidoComprovantes& pedido) {
    db::Query* selecao = selecionarNFe();
    QList<double> notas;
    QVariant empresa;
    for (selecao->first(); !selecao->eof(); selecao->next()) {
        notas << selecao->fieldByName("ID_NOTA_FISCAL").asFloat();
        if (empresa.isNull()) empresa = selecao->fieldByName("CODIGO_EMPRESA").value();
    }
    if (pedido.comprovanteEntrega) {
        TComprovanteEntrega comprovante;
        db::Query p;
        p.setSql("SELECT NVL(IMPRIME_RECIBO_PGTO_ENTREGA, 0) FROM KORVA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E");
        p.paramByName("E").setValue(empresa);
        p.open();
        comprovante.imprimeReciboPgtoEntrega = p.isEmpty() ? 0 : int(p.field(0).asInteger());
        comprovante.imprimeComprovante(13, pedido.visualiza);
    }
    if (pedido.relacaoCanhotos) TRelacaoCanhotos().imprimirRelacaoCanhotos(notas, pedido.visualiza);
}

void TF_eDoc::btnImprimeNotaClick() {
    TImpressaoFormulario formulario([this] { return confirmaNumeroNota(); }, saidaFormulario, preferencia_.impressora);
    formulario.imprimirNotasFormulario();
    marcarNotasProcessadas();
}
