// The window classes of the modules that no registered window opens as it comes up, each made here as its
// owner makes it (the owner being immaterial to its layout and controls).
#include "tests/modules/window_classes.h"
#include "tests/modules/window_classes_gado.h"

#include "cattle/calculation/acrescimo_pauta.h"
#include "cattle/calculation/documentos_financeiros.h"
#include "cattle/orders/disponibilidade_caixa_detalhe.h"
#include "cattle/orders/login_ordem_compra.h"
#include "cattle/orders/ordem_compra_detalhe_prioridade_monitoramento.h"
#include "cattle/orders/ordem_compra_detalhe_rel_adiantamento.h"
#include "cattle/orders/ordem_compra_justificativa_preco.h"
#include "cattle/settlement/acerto.h"
#include "cattle/settlement/bonus.h"
#include "cattle/settlement/faturamento_entrada_atalhos.h"
#include "cattle/settlement/login_faturamento.h"
#include "cattle/weighing/gera_pesagem_carcaca.h"
#include "cattle/weighing/ordem_compra_detalhe_romaneio_abate.h"
#include "cattle/weighing/reclassificacao_pesagens.h"
#include "cattle/weighing/tabela_desconto.h"
#include "edoc/control/carta_correcao_eletronica.h"
#include "edoc/control/carta_correcao_eletronica_componente.h"
#include "edoc/control/carta_correcao_eletronica_detalhe.h"
#include "edoc/control/carta_correcao_eletronica_impressao.h"
#include "edoc/control/consultar_eventos_nfe.h"
#include "edoc/control/edoc_impressao_boleto.h"
#include "edoc/control/edoc_impressao_comprovantes.h"
#include "edoc/control/edoc_mensagem_boleto.h"
#include "edoc/control/edoc_observacao.h"
#include "edoc/control/edoc_seta_chave_nfse.h"
#include "edoc/control/edoc_valida_numero_nota.h"
#include "edoc/control/inutilizacao_cte.h"
#include "edoc/control/inutilizacao_edoc.h"
#include "edoc/control/mensagem_nosso_numero.h"
#include "edoc/records/cep.h"
#include "edoc/records/nfe.h"
#include "edoc/records/nfe_msg.h"
#include "edoc/records/sat.h"
#include "edoc/records/sefaz.h"
#include "finance/modalities/banco.h"
#include "finance/modalities/tipo_codbar.h"
#include "finance/payables/banco.h"
#include "finance/payables/banco_copia_config_boleto.h"
#include "finance/payables/titulo_pagar_data_pagamento.h"
#include "finance/payables/titulo_pagar_detalhe_ocorrencia.h"
#include "finance/payables/titulo_pagar_vencimentos_notas_entrada.h"
#include "finance/receivables/acompanhamento_titulo_receber.h"
#include "finance/receivables/aprovacao_titulo_pagar_detalhe.h"
#include "finance/receivables/instrucao_titulo.h"
#include "finance/receivables/recebimento_titulo.h"
#include "finance/receivables/recebimento_titulo_banco.h"
#include "finance/receivables/recebimento_titulo_banco_detalhe.h"
#include "finance/receivables/recebimento_titulo_cheque.h"
#include "finance/receivables/recebimento_titulo_cheque_detalhe.h"
#include "finance/receivables/recebimento_titulo_conversao.h"
#include "framework/autentica_senha.h"
#include "framework/erro.h"
#include "framework/notify.h"
#include "framework/pesquisa5.h"
#include "framework/pesquisa_global.h"
#include "framework/pesquisa_global5_report.h"
#include "framework/pesquisa_global_xe.h"
#include "framework/processar_contabilizacao_inconsistencia.h"
#include "framework/relatorio_exportar.h"
#include "notes/freight/gerar_frete.h"
#include "notes/freight/nota_faturada_ctrc.h"
#include "notes/incoming/consulta_divergencia_baixar.h"
#include "notes/incoming/consulta_divergencia_detalhe.h"
#include "notes/incoming/exportar_documentos.h"
#include "notes/incoming/historico_alteracao_nf_entrada.h"
#include "notes/incoming/nota_entrada_impressao.h"
#include "notes/incoming/notas_entrada.h"
#include "notes/invoiced/nota_faturada_detalhe_impressao.h"
#include "notes/invoiced/nota_faturada_dialogos.h"
#include "notes/outgoing/historico_alteracao_nf_saida.h"
#include "notes/returns/devolucao_exportacao_manual.h"
#include "notes/returns/devolucao_mercadoria_assistente.h"
#include "tests/support/user_hands.h"

namespace korva::test {

namespace {

// A control pressed in a window that opens: the window's object name and the control.
struct Aperto {
    const char* janela;
    const char* controle;
};

// The owner window shown and its control pressed, as a user opens the window the entry names from it;
// through the windows that opens first, each with its control pressed (its page picked) and then left.
ui::Form* pelo(ui::Form* dono, const char* controle, const QList<Aperto>& depois = {}) {
    dono->show();
    ui::ModalDriver caminho;
    for (const Aperto& a : depois)
        caminho.on(a.janela, [a](ui::Form& f) {
            pressOnPage(qobject_cast<QWidget*>(findControl(f, a.controle)));
            return f.modalResult() ? f.modalResult() : int(ui::mrCancel);
        });
    press(*dono, controle);
    return dono;
}

// The incoming notes, run, with the demo plant's note 4567 picked.
TF_NotasEntrada* nota4567() {
    auto* notas = new TF_NotasEntrada(nullptr);
    notas->show();
    press(*notas, "b_executa");
    auto* grade = qobject_cast<QWidget*>(findControl(*notas, "cxDBTNotas"));
    clickRow(grade, rowShowing(grade, "4567"));
    return notas;
}

// The banks of the payment modalities, as their list opens.
ui::Form* bancos() {
    F_Banco = new TF_Banco(nullptr);
    return F_Banco;
}

TF_Acerto* acertosDaOrdem(double ordem) {
    auto* acertos = new TF_Acerto(nullptr);
    acertos->FIdOrdemCompraGado = ordem;
    return acertos;
}

}  // namespace

const QList<ClasseJanela>& classesAvulsas() {
    static const QList<ClasseJanela> lista = {
        // The print windows of the demo plant's settlement 810: the settlement's own and the price list's.
        {"TF_RFaturamentoEntrada",
         [] { return static_cast<ui::Form*>(new TF_RFaturamentoEntrada(nullptr, 810, 1)); }},
        {"TF_RCalculoFaturamentoEntrada",
         [] { return static_cast<ui::Form*>(new TF_RCalculoFaturamentoEntrada(nullptr, 810, 1)); }},
        {"TF_Acompanhamento_Titulo_Receber",
         [] { return static_cast<ui::Form*>(new TF_Acompanhamento_Titulo_Receber(nullptr)); }},
        {"TF_AcrescimoPauta", [] { return static_cast<ui::Form*>(new TF_AcrescimoPauta(nullptr)); }},
        {"TF_AprovacaoTituloPagarDetalhe",
         [] { return static_cast<ui::Form*>(new TF_AprovacaoTituloPagarDetalhe(nullptr)); }},
        {"TF_AutenticaSenha", [] { return static_cast<ui::Form*>(new TF_AutenticaSenha(nullptr)); }},
        {"TF_Banco", [] { return static_cast<ui::Form*>(new faturamento::TF_Banco(nullptr)); }},
        {"TF_BancoCopiaConfigBoleto",
         [] { return static_cast<ui::Form*>(new faturamento::TF_BancoCopiaConfigBoleto(nullptr)); }},
        {"TF_Bonus", [] { return static_cast<ui::Form*>(new TF_Bonus(nullptr)); }},
        {"TF_CEP", [] { return static_cast<ui::Form*>(new TF_CEP(nullptr)); }},
        {"TF_CartaCorrecaoEletronicaDetalhe",
         [] { return static_cast<ui::Form*>(new TF_CartaCorrecaoEletronicaDetalhe(nullptr)); }},
        {"TF_CartaCorrecaoEletronicaImpressao",
         [] { return static_cast<ui::Form*>(new TF_CartaCorrecaoEletronicaImpressao(nullptr)); }},
        {"TF_Consulta_Divergencia_Baixar",
         [] { return static_cast<ui::Form*>(new TF_Consulta_Divergencia_Baixar(nullptr)); }},
        {"TF_Consulta_Divergencia_Detalhe",
         [] { return static_cast<ui::Form*>(new TF_Consulta_Divergencia_Detalhe(nullptr)); }},
        {"TF_Consultar_Eventos_NFe",
         [] { return static_cast<ui::Form*>(new TF_Consultar_Eventos_NFe(nullptr)); }},
        {"TF_Copia_Config_Boleto",
         [] { return static_cast<ui::Form*>(new TF_Copia_Config_Boleto(nullptr)); }},
        {"TF_DevolucaoExportacaoProdutosManual",
         [] { return static_cast<ui::Form*>(new TF_DevolucaoExportacaoProdutosManual(nullptr)); }},
        {"TF_DisponibilidadeCaixaDetalhe",
         [] { return static_cast<ui::Form*>(new TF_DisponibilidadeCaixaDetalhe(nullptr)); }},
        {"TF_Erro", [] { return static_cast<ui::Form*>(new TF_Erro(nullptr)); }},
        {"TF_ExportarDocumentos", [] { return static_cast<ui::Form*>(new TF_ExportarDocumentos(nullptr)); }},
        {"TF_FaturamentoEntradaAtalhos",
         [] { return static_cast<ui::Form*>(new TF_FaturamentoEntradaAtalhos(nullptr)); }},
        {"TF_Faturamento_Mensagem",
         [] { return static_cast<ui::Form*>(new TF_Faturamento_Mensagem(nullptr)); }},
        {"TF_HistoricoAlteracaoNFEntrada",
         [] { return static_cast<ui::Form*>(new TF_HistoricoAlteracaoNFEntrada(nullptr)); }},
        {"TF_HistoricoAlteracaoNFSaida",
         [] { return static_cast<ui::Form*>(new TF_HistoricoAlteracaoNFSaida(nullptr)); }},
        {"TF_Instrucao_Titulo", [] { return static_cast<ui::Form*>(new TF_Instrucao_Titulo(nullptr)); }},
        {"TF_Inutilizacao_eDoc", [] { return static_cast<ui::Form*>(new TF_Inutilizacao_eDoc(nullptr)); }},
        {"TF_LoginFaturamento", [] { return static_cast<ui::Form*>(new TF_LoginFaturamento(nullptr)); }},
        {"TF_LoginOrdemCompra", [] { return static_cast<ui::Form*>(new TF_LoginOrdemCompra(nullptr)); }},
        {"TF_MensagemNossoNumero",
         [] { return static_cast<ui::Form*>(new TF_MensagemNossoNumero(nullptr)); }},
        {"TF_NFe", [] { return static_cast<ui::Form*>(new TF_NFe(nullptr)); }},
        {"TF_NFe_Msg", [] { return static_cast<ui::Form*>(new TF_NFe_Msg(nullptr)); }},
        {"TF_Nota_Faturada_CTRC", [] { return static_cast<ui::Form*>(new TF_Nota_Faturada_CTRC(nullptr)); }},
        {"TF_Nota_Faturada_Detalhe_Impressao",
         [] { return static_cast<ui::Form*>(new TF_Nota_Faturada_Detalhe_Impressao(nullptr)); }},
        {"TF_Notify", [] { return static_cast<ui::Form*>(new TF_Notify(nullptr)); }},
        {"TF_OrdemCompraDetalhePrioridadeMonitoramento",
         [] { return static_cast<ui::Form*>(new TF_OrdemCompraDetalhePrioridadeMonitoramento(nullptr)); }},
        {"TF_OrdemCompraDetalheRelAdiantamento",
         [] { return static_cast<ui::Form*>(new TF_OrdemCompraDetalheRelAdiantamento(nullptr)); }},
        {"TF_OrdemCompraDetalheRomaneioAbate",
         [] { return static_cast<ui::Form*>(new TF_OrdemCompraDetalheRomaneioAbate(nullptr)); }},
        {"TF_OrdemCompraJustificativaPreco",
         [] { return static_cast<ui::Form*>(new TF_OrdemCompraJustificativaPreco(nullptr)); }},
        {"TF_PesquisaGlobal5Report",
         [] { return static_cast<ui::Form*>(new TF_PesquisaGlobal5Report(nullptr)); }},
        {"TF_PesquisaGlobalXE", [] { return static_cast<ui::Form*>(new TF_PesquisaGlobalXE(nullptr)); }},
        {"TF_ProcessarContabilizacaoInconsistencia",
         [] { return static_cast<ui::Form*>(new TF_ProcessarContabilizacaoInconsistencia(nullptr)); }},
        {"TF_Recebimento_Titulo_Banco",
         [] { return static_cast<ui::Form*>(new TF_Recebimento_Titulo_Banco(nullptr)); }},
        {"TF_Recebimento_Titulo_Banco_Detalhe",
         [] { return static_cast<ui::Form*>(new TF_Recebimento_Titulo_Banco_Detalhe(nullptr)); }},
        {"TF_RelatorioExportar", [] { return static_cast<ui::Form*>(new TF_RelatorioExportar(nullptr)); }},
        {"TF_SAT", [] { return static_cast<ui::Form*>(new TF_SAT(nullptr)); }},
        {"TF_SEFAZ", [] { return static_cast<ui::Form*>(new TF_SEFAZ(nullptr)); }},
        {"TF_TabelaDescontoDetalhe",
         [] { return static_cast<ui::Form*>(new TF_TabelaDescontoDetalhe(nullptr)); }},
        {"TF_Titulo_Pagar_DataPagamento",
         [] { return static_cast<ui::Form*>(new TF_Titulo_Pagar_DataPagamento(nullptr)); }},
        {"TF_Titulo_Pagar_Ocorrencia",
         [] { return static_cast<ui::Form*>(new TF_Titulo_Pagar_Ocorrencia(nullptr)); }},
        {"TF_Titulo_Pagar_Vencimentos_Notas_Entrada",
         [] { return static_cast<ui::Form*>(new TF_Titulo_Pagar_Vencimentos_Notas_Entrada(nullptr)); }},
        {"TF_eDocImpressaoBoleto",
         [] { return static_cast<ui::Form*>(new TF_eDocImpressaoBoleto(nullptr)); }},
        {"TF_eDocObservacao", [] { return static_cast<ui::Form*>(new TF_eDocObservacao(nullptr)); }},
        {"TF_eDocSetaChaveNFSe", [] { return static_cast<ui::Form*>(new TF_eDocSetaChaveNFSe(nullptr)); }},
        {"TF_eDocValidaNumeroNota",
         [] { return static_cast<ui::Form*>(new TF_eDocValidaNumeroNota(nullptr)); }},
        {"TF_eDoc_Impressao_Comprovantes",
         [] { return static_cast<ui::Form*>(new TF_eDoc_Impressao_Comprovantes(nullptr)); }},
        {"TF_eDoc_MensagemBoleto",
         [] { return static_cast<ui::Form*>(new TF_eDoc_MensagemBoleto(nullptr)); }},
        // The correction letters of the demo plant's authorised note 67301, as its notes' window opens them.
        {"TF_CartaCorrecaoEletronica",
         [] {
             auto* j = new TF_CartaCorrecaoEletronica(nullptr);
             qint16 cartas = 0;
             j->gerenciarCCE(67301, cartas);
             return static_cast<ui::Form*>(j);
         }},
        {"TF_CartaCorrecaoEletronicaComponente",
         [] {
             auto* j = new TF_CartaCorrecaoEletronicaComponente(nullptr);
             qint16 cartas = 0;
             j->gerenciarCCE(67301, cartas);
             return static_cast<ui::Form*>(j);
         }},
        {"TF_Inutilizacao_CTe", [] { return static_cast<ui::Form*>(new TF_Inutilizacao_CTe(nullptr)); }},
        // The weighing register's windows over the demo plant's lot 6201 and its weighings: the carcass
        // weighing, the reclassification, and the dead animals its closing asks for.
        {"TF_GeraPesagemCarcaca",
         [] { return static_cast<ui::Form*>(new TF_GeraPesagemCarcaca(nullptr, lotePorId(6201))); }},
        {"TF_ReclassificacaoPesagens",
         [] { return static_cast<ui::Form*>(new TF_ReclassificacaoPesagens(nullptr, lotePorId(6201))); }},
        {"TF_LoteAbateQuantidadeMortos",
         [] {
             auto* j = new TF_LoteAbateQuantidadeMortos(nullptr);
             db::Query* lote = TF_LoteAbateQuantidadeMortos::registroLote(6201).release();
             QObject::connect(j, &QObject::destroyed, [lote] { delete lote; });
             j->AlteraRegistro(*lote);
             return static_cast<ui::Form*>(j);
         }},
        // Editors of the lists above, opened by the lists' own buttons.
        {"TF_AcrescimoPautaDetalhe", [] { return pelo(new TF_AcrescimoPauta(nullptr), "B_Novo"); }},
        {"TF_BonusDetalhe", [] { return pelo(new TF_Bonus(nullptr), "B_Novo"); }},
        {"TF_BancoDetalhe", [] { return pelo(new faturamento::TF_Banco(nullptr), "B_Novo"); }},
        // The settlements of the demo plant's order 81, as the settlement window lists them, and one opened.
        {"TF_Acerto", [] { return static_cast<ui::Form*>(acertosDaOrdem(81)); }},
        {"TF_AcertoDetalhe", [] { return pelo(acertosDaOrdem(81), "B_Altera"); }},
        {"TF_AcertoDetalheItem",
         [] { return pelo(acertosDaOrdem(81), "B_Altera", {{"F_AcertoDetalhe", "SpeedButton1"}}); }},
        // The demo plant's first bank, its slip's field map, its slip procedure and its cheque layout.
        {"TF_BancoConfigBoleto",
         [] { return pelo(new faturamento::TF_Banco(nullptr), "B_Altera", {{"F_BancoDetalhe", "SpeedButton2"}}); }},
        {"TF_BancoNomeProcedureBoleto",
         [] { return pelo(new faturamento::TF_Banco(nullptr), "B_Altera", {{"F_BancoDetalhe", "B_Boleto"}}); }},
        {"TF_BancoDetalheCheque",
         [] { return pelo(new faturamento::TF_Banco(nullptr), "B_Altera", {{"F_BancoDetalhe", "B_Cheque"}}); }},
        {"TCF_BancoDetalheChequeValores",
         [] {
             return pelo(new faturamento::TF_Banco(nullptr), "B_Altera",
                         {{"F_BancoDetalhe", "B_Cheque"}, {"F_BancoDetalheCheque", "SpeedButton1"}});
         }},
        // The incoming note's print and its one-note report, which no control of the notes' window invokes.
        {"TF_Nota_Entrada_Impressao",
         [] {
             TF_NotasEntrada* notas = nota4567();
             notas->b_imprime_notaClick();
             return static_cast<ui::Form*>(notas);
         }},
        {"TF_RelNotasEntradaUnica",
         [] {
             TF_NotasEntrada* notas = nota4567();
             notas->BtnImprime1Click();
             return static_cast<ui::Form*>(notas);
         }},
        // The global search, as the receipt window's kind-of-receipt search opens it.
        {"TF_PesquisaGlobal", [] { return pelo(new TF_Recebimento_Titulo(nullptr), "b_tipobaixa"); }},
        // The modalities' bank, opened from its list, with its bar-code kinds, statement entries and cheque
        // positions.
        {"TF_Banco_Detalhe", [] { return pelo(bancos(), "B_Altera"); }},
        {"TF_TipoCodBar", [] { return pelo(bancos(), "B_Altera", {{"F_Banco_Detalhe", "bt_AdicionaTpCodBar"}}); }},
        // A bar-code kind's slip settings.
        {"TF_Config_Boleto",
         [] {
             return pelo(bancos(), "B_Altera",
                         {{"F_Banco_Detalhe", "bt_ModificaTpCodBar"}, {"F_TipoCodBar", "bt_Adiciona"}});
         }},
        {"TF_Banco_Detalhe_Extrato_Bancario",
         [] { return pelo(bancos(), "B_Altera", {{"F_Banco_Detalhe", "b_adiciona"}}); }},
        {"TF_Detalhe_Banco_Cheque", [] { return pelo(bancos(), "B_Altera", {{"F_Banco_Detalhe", "b_valor"}}); }},
    };
    static const QList<ClasseJanela> todas = lista + classesNotas() + classesGado();
    return todas;
}

}  // namespace korva::test
