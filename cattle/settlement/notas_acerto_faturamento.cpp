// The settlement document's return, reversal and parameters commands, answered by the units of the
// incoming cattle notes.
#include "cattle/orders/ordem_compra_detalhe_rel_adiantamento.h"
#include "cattle/settlement/acerto_real.h"
#include "cattle/settlement/faturamento_detalhe.h"
#include "cattle/settlement/faturamento_entrada.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/nota_entrada.h"
#include "cattle/settlement/notas_acerto.h"
#include "cattle/settlement/parametros_acerto.h"
#include "framework/korva.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/window_registry.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

QVariant campo(db::Query& q, const char* nome) {
    db::Field* f = q.active() && !q.isEmpty() ? q.findField(nome) : nullptr;
    return f ? f->value() : QVariant();
}

ContextoAcerto contexto(TF_FaturamentoDetalhe& f) {
    ContextoAcerto c;
    c.idAcerto = campo(*f.Q_Acerto, "ID_ACERTO").toDouble();
    c.empresa = f.empresaAtual();
    c.dataEmissao = f.cxDateEdit1->date().isValid() ? f.cxDateEdit1->date() : db::serverToday();
    c.dataEntrada = f.cxDateEdit2->date().isValid() ? f.cxDateEdit2->date() : db::serverToday();
    c.utilizaNfe = f.utiliza_nfe;
    c.tipoAmbiente = f.tipo_ambiente;
    c.tipoEmissor = f.tipo_emissor;
    c.categoriaEntrada = f.categoriaEntrada();
    c.metodoPisCofins = f.vMetodoPisCofins;
    c.tipoFreteOrdem = conexao()
                           .scalar("SELECT TIPO_FRETE FROM KORVA_PEC.ORDEM_COMPRA_GADO WHERE ID_ORDEM_COMPRA_GADO = :O",
                                   {{"O", f.ordemAtual()}})
                           .toString();
    return c;
}

void abreParametros(TF_FaturamentoDetalhe& f) {
    PortaParametrosAcerto p;
    db::Query& s = *f.Q_Acerto;
    p.acerto = &s;
    p.ordem = f.ordemAtual();
    p.empresa = f.empresaAtual();
    p.codigoPecuarista = campo(s, "CODIGO_FORNECEDOR").toDouble();
    p.notaEntrada = f.nota_entrada;
    // The note the detail window has selected (the legal-person checks read its value and advances).
    IItemFaturamentoDetalhe* detalhe = f.F_ItemFaturamentoDetalhe();
    const double notaAtual = detalhe ? detalhe->NotaEntradaAtual() : 0;
    if (notaAtual != 0) p.notaEntrada = notaAtual;
    p.numeroLote = f.NumeroLote != 0 ? f.NumeroLote : (detalhe ? detalhe->LoteAbatidoAtual() : 0);
    p.ressarcimentoAutomatico = conexao()
                                    .scalar("SELECT NVL(RESSARCIMENTO_AUTOMATICO, 'N') FROM KORVA_PEC.PARAMETROS WHERE CODIGO_EMPRESA = :E",
                                            {{"E", p.empresa}})
                                    .toString();
    // The settlement is stored through the posting, in the transaction the dialog opened.
    p.posta = [&f] { f.GravaAcerto("A", f.ValorCalculado, f.NumeroLote); };
    p.confirmados = [&f](double despesa, double icms, double compra) {
        f.desconto_pf = despesa;
        f.adiantamento = icms;
        f.adiantamento_compra = compra;
    };
    TF_FaturamentoDetalheDesconto d(&f, p);
    d.V_Valor_Fundesa = campo(s, "VALOR_FUNDESA").toDouble();
    d.showModal();
}

// The operation on the return note of the window's current notes-list row.
void operacaoNota(TF_FaturamentoDetalhe& f, int operacao) {
    db::Query& lista = *f.Q_ExibeNF;
    const QVariant seq = campo(lista, "SEQUENCIAL_NOTA");
    const QString tipo = campo(lista, "ENTRADASAIDA").toString();
    NotasAcerto n(contexto(f));
    n.AbreNotas();
    db::Query& q = n.Q_ExibeNF();
    bool achou = false;
    q.first();
    while (!q.eof()) {
        achou = q.fieldByName("SEQUENCIAL_NOTA").asFloat() == seq.toDouble() && q.fieldByName("ENTRADASAIDA").asString() == tipo;
        if (achou) break;
        q.next();
    }
    if (!achou) return;
    struct Reabre {
        db::Query& l;
        ~Reabre() {
            try {
                l.close();
                l.open();
            } catch (...) {
            }
        }
    } reabre{lista};
    if (operacao == 0) n.ImprimeNotaDevolucao(&f);
    else if (operacao == 1) n.CancelaNotaDevolucao();
    else n.DetalhesNotaDevolucao(&f);
}

// The settlement report of the order, only to be e-mailed to the rancher.
void enviaEmailPecuarista(TF_FaturamentoDetalhe& f) {
    if (!f.btnEnviaEmailPecuarista->isEnabled()) return;
    TF_OrdemCompraDetalheRelAdiantamento r(&f);
    r.vORDEM_COMPRA = f.ordemAtual();
    r.somenteEmail();
    r.vIMPRIME_RECIBO_UNICO = 0;
    r.showModal();
}

}  // namespace

void InstalaNotasAcerto() {
    TF_FaturamentoDetalhe::OperacaoNotaDevolucao = operacaoNota;
    TF_FaturamentoDetalhe::EnviaEmailPecuarista = enviaEmailPecuarista;
    TF_FaturamentoDetalhe::GeraDevolucaoAcerto = [](TF_FaturamentoDetalhe& f) { NotasAcerto(contexto(f)).GeraDevolucao(); };
    TF_FaturamentoDetalhe::GeraEstornoAcerto = [](TF_FaturamentoDetalhe& f) { NotasAcerto(contexto(f)).GeraEstorno(); };
    TF_FaturamentoDetalhe::DesfazEstornoAcerto = [](TF_FaturamentoDetalhe& f) { NotasAcerto(contexto(f)).DesfazEstorno(); };
    TF_FaturamentoDetalhe::AbreParametrosAcerto = abreParametros;
    ui::registerWindow("F_NotaEntrada", [] { return new TF_NotaEntrada(nullptr); });
    // "Insere Acerto Real": the situation settlements of the main list's order.
    TF_FaturamentoEntradaAtalhos::AbreAcertoReal = [](TF_FaturamentoEntradaAtalhos& atalhos) {
        if (!F_FaturamentoEntrada || !F_FaturamentoEntrada->MainTable->active() || F_FaturamentoEntrada->MainTable->isEmpty())
            return;
        db::Query& m = *F_FaturamentoEntrada->MainTable;
        OrdemSituacao o;
        o.ordem = F_FaturamentoEntrada->ordemAtual();
        o.empresa = F_FaturamentoEntrada->empresaAtual();
        o.codigoPecuarista = campo(m, "Código Pecuarista").toDouble();
        o.pecuarista = campo(m, "Pecuarista").toString();
        o.idEntidadeProprietario = campo(m, "ID_ENTIDADE_PROPRIETARIO").toDouble();
        o.idPropriedade = campo(m, "ID_PROPRIEDADE_RURAL").toDouble();
        o.propriedade = campo(m, "Propriedade Rural").toString();
        o.dataAbate = campo(m, "Data Abate").toDate();
        o.linhaProducao = campo(m, "ID_LINHA_PRODUCAO").toDouble();
        TF_FaturamentoDetalheSituacao janela(&atalhos, o);
        janela.showModal();
    };
}
