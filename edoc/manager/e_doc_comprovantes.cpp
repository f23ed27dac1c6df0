// The console's receipts: the delivery receipts and the stub relation of the selected notes.
#include <memory>

#include "edoc/manager/comprovante_entrega.h"
#include "edoc/manager/e_doc.h"
#include "edoc/manager/relacao_canhotos.h"
#include "framework/korva.h"
#include "logistics/freight/imprime_documento.h"
#include "logistics/freight/rel_expedicao.h"
#include "logistics/freight/relacao_canhoto_motorista.h"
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
    if (!pedido.controleCanhotos && !pedido.romaneio) return;
    // The loads of the selected notes go under key 12; the last note gives the company, load and day.
    LimpaClausulaIn(12);
    int empresaUltima = 0, romaneioUltimo = 0;
    QString dataUltima;
    for (selecao->first(); !selecao->eof(); selecao->next()) {
        db::Query carga;
        carga.setSql("SELECT NVL(P.SEQUENCIAL_ROMANEIO, NS.SEQUENCIAL_ROMANEIO) FROM KORVA_MAT.NOTA_SAIDA NS\n"
                     "  LEFT JOIN KORVA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
                     " WHERE NS.ID_NOTA_FISCAL = :ID");
        carga.paramByName("ID").setValue(selecao->fieldByName("ID_NOTA_FISCAL").value());
        carga.open();
        romaneioUltimo = carga.isEmpty() ? 0 : int(carga.field(0).asFloat());
        if (romaneioUltimo != 0) InsereClausulaIn(12, romaneioUltimo);
        empresaUltima = int(selecao->fieldByName("CODIGO_EMPRESA").asFloat());
        dataUltima = selecao->fieldByName("DATA_EMISSAO").asDateTime().date().toString("dd/MM/yyyy");
    }
    if (pedido.controleCanhotos) {
        TF_RRelacaoCanhotoMotorista janela(this);
        F_RRelacaoCanhotoMotorista = &janela;
        janela.carregaFShow();
        janela.VisualizaImprimeCanhoto(1, this, empresaUltima, romaneioUltimo, dataUltima, dataUltima);
    }
    if (pedido.romaneio) {
        TF_Rel_Expedicao janela(this);
        F_Rel_Expedicao = &janela;
        janela.carregaFShow(nullptr);
        janela.executaPesquisa(nullptr, empresaUltima, dataUltima, dataUltima);
        janela.b_selecionaClick();
        janela.B_Visualiza->click();
    }
}

void TF_eDoc::btnImprimeNotaClick() {
    TImpressaoFormulario formulario([this] { return confirmaNumeroNota(); }, saidaFormulario, preferencia_.impressora);
    formulario.imprimirNotasFormulario(*selecionarNFe());
    marcarNotasProcessadas();
}
