#include "notes/outgoing/editores_itens_saida.h"

#include <memory>

#include "notes/outgoing/editores_nota_saida.h"
#include "notes/outgoing/notas_fiscais_avulsas_itens_detalhe.h"
#include "notes/outgoing/notas_fiscais_detalhe.h"
#include "notes/outgoing/notas_fiscais_devolucao_itens_detalhe.h"
#include "notes/outgoing/notas_fiscais_faturamento_itens_detalhe.h"
#include "notes/outgoing/notas_fiscais_gado_itens_detalhe.h"
#include "notes/outgoing/notas_fiscais_tributacao_detalhe.h"
#include "notes/outgoing/painel_tributos_item.h"
#include "platform/db/query.h"

namespace {

// What the editors read from the note detail, taken from its fields and routines.
class DetalheItens : public IDetalheItensSaida {
  public:
    explicit DetalheItens(TF_NotasFiscaisDetalhe& d) : d_(d) {}
    db::Query& notaSaida() override { return d_.nota(); }
    int validaCfop() const override { return d_.valida_cfop; }
    QString ufClienteFornecedor(double sequencialNotaSaida) override {
        d_.Q_UF->close();
        d_.Q_UF->paramByName("SEQUENCIAL_NOTA_SAIDA").setValue(sequencialNotaSaida);
        d_.Q_UF->open();
        return d_.Q_UF->fieldByName("UF_CLIENTE_FORNECEDOR").asString();
    }
    QString calculoFaturamento() const override { return d_.v_calculo_faturamento; }
    bool Usuario_Autorizado_Alterar_Notas() const override { return d_.Usuario_Autorizado_Alterar_Notas(); }
    void CalculoIcms(bool atualizaBase, bool atualizaValor, double& valorIcms, double& despesasItem,
                     double& valorDesconto, double& baseIcms, double& reducaoIcms, double& aliquotaIcms,
                     double tipoTributacao, double valorIpi, double valorFrete, double despesasNota,
                     double totalProdutos, double valorMercadoria, double descontos) override {
        d_.CalculoIcms(atualizaBase, atualizaValor, valorIcms, despesasItem, valorDesconto, baseIcms, reducaoIcms,
                       aliquotaIcms, tipoTributacao, valorIpi, valorFrete, despesasNota, totalProdutos,
                       valorMercadoria, descontos);
    }
    QString obrigaNaturezaReceitaNTributada(const QString& situacaoPisCofins) const override {
        return d_.obrigaNaturezaReceitaNTributada(situacaoPisCofins);
    }
    void alterouTributacao() override { d_.alterou_tributacao = true; }
    double transferenciaIcms() const override { return d_.NFE_transferencia_icms; }
    int devolucao() const override { return d_.v_devolucao; }
    QDateTime emissaoNotaReferenciada() override {
        db::Query& r = *d_.qrNotaRef;
        return r.active() && !r.isEmpty() ? r.fieldByName("DATA_EMISSAO").asDateTime() : QDateTime();
    }

  private:
    TF_NotasFiscaisDetalhe& d_;
};

// One editor window over one of the detail's data sources, with the adapter it reads the detail through.
template <class Janela>
class Editor : public IEditorNotaSaida {
  public:
    Editor(TF_NotasFiscaisDetalhe& d, db::DataSource* ds) : detalhe_(d), janela_(nullptr, ds, detalhe_) {}
    TF_DetailGrid5& janela() override { return janela_; }
    void prc_liberadoIBSCBS(db::DataSource* origem, int a, int b) override {
        if constexpr (requires { janela_.prc_liberadoIBSCBS(origem, a, b); }) janela_.prc_liberadoIBSCBS(origem, a, b);
    }
    void configurarDief(const QString& operacao, const QString& localOperacao, double valorImposto) override {
        if constexpr (requires { janela_.configurarDief(operacao, localOperacao, valorImposto); })
            janela_.configurarDief(operacao, localOperacao, valorImposto);
    }
    void setGeraEstornoDebitoIndevidoDevolucao(int valor) override {
        if constexpr (requires { janela_.Gera_Estorno_Debito_Indevido_Devolucao; })
            janela_.Gera_Estorno_Debito_Indevido_Devolucao = valor;
    }
    QWidget* editNatureza() override {
        if constexpr (requires { janela_.editNatureza(); }) return janela_.editNatureza();
        return nullptr;
    }
    bool painelContaVisivel() override {
        if constexpr (requires { janela_.painelContaVisivel(); }) return janela_.painelContaVisivel();
        return false;
    }
    QWidget* editObjetoCusto() override {
        if constexpr (requires { janela_.editObjetoCusto(); }) return janela_.editObjetoCusto();
        return nullptr;
    }

  private:
    DetalheItens detalhe_;
    Janela janela_;
};

template <class Janela>
void registra(EditorNotaSaida tipo, db::DataSource* TF_NotasFiscaisDetalhe::*ds) {
    RegistraEditorNotaSaida(tipo, [ds](TF_NotasFiscaisDetalhe& d) -> std::unique_ptr<IEditorNotaSaida> {
        return std::make_unique<Editor<Janela>>(d, d.*ds);
    });
}

}  // namespace

void RegistraEditoresItensSaida() {
    registra<TF_NotasFiscaisFaturamentoItensDetalhe>(EditorNotaSaida::Faturamento, &TF_NotasFiscaisDetalhe::DS_Item_Saida);
    registra<TF_NotasFiscaisAvulsasItensDetalhe>(EditorNotaSaida::Avulsa, &TF_NotasFiscaisDetalhe::DS_Item_Servico);
    registra<TF_NotasFiscaisDevolucaoItensDetalhe>(EditorNotaSaida::Devolucao, &TF_NotasFiscaisDetalhe::DS_Item_Devolucao);
    registra<TF_NotasFiscaisGadoItensDetalhe>(EditorNotaSaida::Gado, &TF_NotasFiscaisDetalhe::DS_Item_Gado);
    registra<TF_NotasFiscaisTributacaoDetalhe>(EditorNotaSaida::Tributacao, &TF_NotasFiscaisDetalhe::DS_Tributacao_Saida);
}
