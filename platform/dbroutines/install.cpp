/*
 * Fills a routine registry by passing it to one registration function after another, in a fixed
 * order and without conditions. The registry belongs to the caller and is the only thing the calls
 * are given.
 */
#include "platform/dbroutines/routines.h"

namespace db {

// StoredProc looks its names up in RoutineRegistry::instance(), so these routines must be
// installed in that instance before a component can call them; until then the lookup raises
// ORA-06550. Nothing is caught here: an exception from one registration goes to the caller, and
// the ones after it do not run.
void installStandardRoutines(RoutineRegistry& registry) {
    // No check is made for an earlier run, so a second call on the same registry repeats every
    // registration below.
    dbroutines::registerKorva(registry);
    dbroutines::registerPkgFreteCtrc(registry);
    dbroutines::registerPkgKorva(registry);
    dbroutines::registerPkgErro(registry);
    dbroutines::registerPkgRpl(registry);
    dbroutines::registerPkgItemPedidoLote(registry);
    dbroutines::registerKorvaNfe(registry);
    dbroutines::registerPkgPedido(registry);
    dbroutines::registerPkgReformaTributariaConsumo(registry);
    dbroutines::registerPkgProdutoOrigemCombustivel(registry);
    dbroutines::registerPkgItemNota(registry);
    dbroutines::registerPkgItemNotaServico(registry);
    dbroutines::registerPkgInconsistenciaContabil(registry);
    dbroutines::registerPkgOrdemCompraGado(registry);
    dbroutines::registerPkgTituloReceber(registry);
    dbroutines::registerPkgInstrucaoCobranca(registry);
    dbroutines::registerPkgTipoBaixa(registry);
    dbroutines::registerPkgChequePre(registry);
    dbroutines::registerPkgHistoricoPlugBoleto(registry);
    dbroutines::registerPkgTituloReceberComplementar(registry);
    dbroutines::registerPkgSerasaPefinItem(registry);
    dbroutines::registerPkgRemessa(registry);
    dbroutines::registerKorvaFin(registry);
    dbroutines::registerKorvaTexto(registry);
    dbroutines::registerPkgNotaFiscal(registry);
    dbroutines::registerPkgLoteAbate(registry);
    dbroutines::registerPkgClassificacaoPesagem(registry);
    dbroutines::registerPkgCarcacaPesagem(registry);
    dbroutines::registerPkgPrecoOriginacao(registry);
    dbroutines::registerKorvaPdv(registry);
    dbroutines::registerValidaGtin(registry);
    dbroutines::registerPkgEquipamento(registry);
    dbroutines::registerPkgAcerto(registry);
    dbroutines::registerPkgMde(registry);
    dbroutines::registerPkgAcertoFaturamento(registry);
    dbroutines::registerKorvaDocumentosFiscais(registry);
    dbroutines::registerKorvaNotasFiscais(registry);
    dbroutines::registerPkgCte(registry);
    dbroutines::registerPkgNotaSaida(registry);
    dbroutines::registerPkgEmissaoReceituario(registry);
    dbroutines::registerKorvaPdvNfce(registry);
    dbroutines::registerPkgTributacaoEntrada(registry);
    dbroutines::registerPkgAcertoNotas(registry);
    dbroutines::registerPkgTituloPagar(registry);
    dbroutines::registerPkgAcertoNotaFiscal(registry);
    dbroutines::registerPkgSupplierPay(registry);
    dbroutines::registerPkgNotaEntrada(registry);
    dbroutines::registerPkgDevolucaoPedido(registry);
    dbroutines::registerPkgComprovanteRetencaoIva(registry);
    dbroutines::registerPkgItemEntrada(registry);
    dbroutines::registerPkgNotaAvulsa(registry);
    dbroutines::registerPkgTributacaoSaida(registry);
    // A further package needs its own line in this list; declaring its registration function does
    // not get it called from here.
    dbroutines::registerPkgRomaneio(registry);
}

}  // namespace db
