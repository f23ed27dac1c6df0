/*
 * Turns C++ callables into db::Routine descriptors and declares the functions that put them into a
 * db::RoutineRegistry. function() and procedure() fill a descriptor, onlyReads() marks one that is
 * already filled, and the result goes to the registry's add, as in
 * r.add(onlyReads(function(...))). Both kinds end with a callable of one shape, taking a
 * RoutineCall& and returning a QVariant, so whoever runs a descriptor needs no separate path for
 * procedures. Nothing here keeps state: a descriptor owns its names and its callable.
 */
#pragma once
// Registration helpers shared by the package files of this folder.
#include "platform/db/connection.h"
#include "platform/db/routine_registry.h"

namespace dbroutines {

using db::RoutineCall;

// The argument range and the parameter names are given separately and not compared, so the caller
// keeps them in step: KORVA.VALIDA_GTIN passes 1, 1 and one name. The mark for commits is not set
// here and keeps the default of db::Routine.
inline db::Routine function(const QString& name, int minArgs, int maxArgs,
                            std::function<QVariant(RoutineCall&)> fn, QStringList params = {}) {
    db::Routine r;
    r.name = name;
    r.kind = db::Routine::Kind::Function;
    r.minArgs = minArgs;
    r.maxArgs = maxArgs;
    r.params = std::move(params);
    r.fn = std::move(fn);
    return r;
}

inline db::Routine procedure(const QString& name, QStringList params, std::function<void(RoutineCall&)> fn,
                             bool commits = false) {
    db::Routine r;
    r.name = name;
    r.kind = db::Routine::Kind::Procedure;
    // The descriptor demands no argument of a procedure, so a body that cannot do without one has
    // to check for it itself.
    r.minArgs = 0;
    // Read before params is moved from on the next line; the other way round the count would come
    // from a moved-from list. Three names give a range of 0 to 3 arguments.
    r.maxArgs = int(params.size());
    r.params = std::move(params);
    r.commits = commits;
    // The body is moved into the wrapper, which thus owns it after this function has returned. The
    // null QVariant only fills the return type that functions and procedures share.
    r.fn = [fn = std::move(fn)](RoutineCall& c) {
        fn(c);
        return QVariant();
    };
    return r;
}

// A routine that writes no table (see db::Routine::readsOnly).
inline db::Routine onlyReads(db::Routine r) {
    // Works on the by-value parameter, so a descriptor passed as a named variable keeps its own
    // mark. The mark is the caller's word: the callable is not examined for writes.
    r.readsOnly = true;
    return r;
}

// One registration function per package file.
void registerKorva(db::RoutineRegistry& r);
void registerPkgKorva(db::RoutineRegistry& r);
void registerPkgErro(db::RoutineRegistry& r);
void registerPkgRpl(db::RoutineRegistry& r);
void registerPkgItemPedidoLote(db::RoutineRegistry& r);
void registerKorvaNfe(db::RoutineRegistry& r);
void registerPkgPedido(db::RoutineRegistry& r);
void registerPkgReformaTributariaConsumo(db::RoutineRegistry& r);
void registerPkgProdutoOrigemCombustivel(db::RoutineRegistry& r);
void registerPkgItemNota(db::RoutineRegistry& r);
void registerPkgItemNotaServico(db::RoutineRegistry& r);
void registerPkgInconsistenciaContabil(db::RoutineRegistry& r);
void registerPkgOrdemCompraGado(db::RoutineRegistry& r);
void registerPkgTituloReceber(db::RoutineRegistry& r);
void registerPkgInstrucaoCobranca(db::RoutineRegistry& r);
void registerPkgTipoBaixa(db::RoutineRegistry& r);
void registerPkgChequePre(db::RoutineRegistry& r);
void registerPkgHistoricoPlugBoleto(db::RoutineRegistry& r);
void registerPkgTituloReceberComplementar(db::RoutineRegistry& r);
void registerPkgSerasaPefinItem(db::RoutineRegistry& r);
void registerPkgRemessa(db::RoutineRegistry& r);
void registerKorvaFin(db::RoutineRegistry& r);
void registerKorvaTexto(db::RoutineRegistry& r);
// Amount in reais in Portuguese words (KORVA.EXTENSO).
QString valorPorExtenso(double valor);
// A whole number in Portuguese words ("trinta e um", "dois mil e vinte e seis").
QString inteiroPorExtenso(qint64 n);
void registerPkgNotaFiscal(db::RoutineRegistry& r);
void registerPkgLoteAbate(db::RoutineRegistry& r);
void registerPkgClassificacaoPesagem(db::RoutineRegistry& r);
void registerPkgCarcacaPesagem(db::RoutineRegistry& r);
void registerPkgPrecoOriginacao(db::RoutineRegistry& r);
void registerKorvaPdv(db::RoutineRegistry& r);
// Adds KORVA.VALIDA_GTIN, which answers with the numbers 1 and 0. For 12345670 the weighted sum of
// the first seven digits is 60, and (10 - 0) % 10 gives the check digit 0, so the answer is 1.
void registerValidaGtin(db::RoutineRegistry& r);
void registerPkgEquipamento(db::RoutineRegistry& r);
void registerPkgAcerto(db::RoutineRegistry& r);
void registerPkgMde(db::RoutineRegistry& r);
void registerPkgAcertoFaturamento(db::RoutineRegistry& r);
void registerKorvaDocumentosFiscais(db::RoutineRegistry& r);
void registerKorvaNotasFiscais(db::RoutineRegistry& r);
void registerPkgCte(db::RoutineRegistry& r);
void registerPkgNotaSaida(db::RoutineRegistry& r);
void registerPkgEmissaoReceituario(db::RoutineRegistry& r);
void registerPkgFreteCtrc(db::RoutineRegistry& r);
void registerKorvaPdvNfce(db::RoutineRegistry& r);
void registerPkgTributacaoEntrada(db::RoutineRegistry& r);
void registerPkgAcertoNotas(db::RoutineRegistry& r);
void registerPkgTituloPagar(db::RoutineRegistry& r);
void registerPkgAcertoNotaFiscal(db::RoutineRegistry& r);
void registerPkgSupplierPay(db::RoutineRegistry& r);
void registerPkgNotaEntrada(db::RoutineRegistry& r);
void registerPkgDevolucaoPedido(db::RoutineRegistry& r);
void registerPkgComprovanteRetencaoIva(db::RoutineRegistry& r);
void registerPkgItemEntrada(db::RoutineRegistry& r);
void registerPkgNotaAvulsa(db::RoutineRegistry& r);
void registerPkgTributacaoSaida(db::RoutineRegistry& r);
void registerPkgRomaneio(db::RoutineRegistry& r);

// One tax row of an incoming note (KORVA_MAT.TRIBUTACAO_ENTRADA, taxation type 1), base and value in cents.
void insereTributo(db::Connection& conn, const QVariant& nota, int tipo, double base, double aliquota, double valor);

}  // namespace dbroutines
