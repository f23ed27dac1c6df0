#pragma once
// "Detalhes da Nota Fiscal de Entrada": the modal editor of one incoming cattle note, bound to the note
// browser's current row. Header, numbering, totals and saving; the lines (descriptive lines of service
// notes, species lines of automatic notes), the ICMS/IPI and other taxes, the payables and advances, the
// settlement rows of automatic notes and the two promissory-note prints all run inside it. Every handler
// that opens a line dialog, generates taxes or creates a payable first stores the header (the
// intermediate save), so the note exists with its key for what refers to it.
#include <QString>
#include <functional>

class QHBoxLayout;

#include "framework/detail_grid5.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class DBMemo;
class DBRadioGroup;
class GroupBox;
class CheckBox;
class ComboBox;
class DBCheckBox;
class DBEdit;
class Label;
class PageControl;
class TabSheet;
}  // namespace ui
namespace report {
class Document;
}

class TF_NotaEntrada;

class TF_NotaEntradaDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // `servico`: service note (descriptive lines) rather than automatic note (species lines).
    TF_NotaEntradaDetalhe(TF_NotaEntrada* browser, bool servico);
    ~TF_NotaEntradaDetalhe() override;

    TF_NotaEntrada* browser() const { return browser_; }
    bool modoServico() const { return servico_; }

    // State.
    bool novo_acerto = false, servico_impressa = false;
    // False when the browser lists cancelled or denied notes: the editor shows them without recomputing totals.
    bool calculaTotais = true;
    QString serie_inicial, especie_inicial;
    double nota_inicial = 0;
    QString compra_ref;
    int utiliza_nfe = 0, tipo_ambiente = 0;
    int codigo_pais = 0;
    bool travada() const { return travada_; }

    // Header controls.
    ui::DBEdit *DBEditFornecedor, *DBEdit25 /* NOTA_ENTRADA */, *DBEdit3 /* ESPECIE */, *DBEdit4 /* SERIE */,
        *DBEdit5 /* TOTAL_PRODUTOS */, *DBEdit6 /* DESCONTOS */, *DBEdit7 /* FRETE */,
        *DBEdit8 /* DESPESAS_ACESSORIAS */, *DBEditValorIpi, *DBEditValorTotal, *DBEditPlaca, *DBEditUfPlaca,
        *DBEditDataEntrada, *DBEditTransportadora, *DBEditEspecieVolumes;
    // Looked-up header columns: the code edit, its look-up button (F3 in the edit) and the description.
    ui::DBEdit *DBEditCategoria, *DBEditIndice, *DBEditOrdem, *DBEditPropriedade, *DBEditEmpenho, *DBEditObjetoCusto,
        *DBEditCondicao;
    ui::SpeedButton *B_PesquisaFornecedor, *B_PesquisaCategoria, *B_PesquisaIndice, *B_PesquisaOrdem,
        *B_PesquisaPropriedade, *B_PesquisaEmpenho, *B_PesquisaObjetoCusto, *B_PesquisaTransportadora,
        *B_PesquisaCondicao;
    ui::CheckBox *CheckDevolucao, *CheckCondenacao;
    ui::DBCheckBox* DBCheckBox5 = nullptr;  // "Acerto Pessoa Jurídica", shown when the company issues NF-e
    ui::DBCheckBox *DBCheckComplemento = nullptr, *DBCheckBaseIcms = nullptr;
    ui::DBRadioGroup* RadioTipoFrete = nullptr;  // "Frete por Conta": "Emitente" C, "Destinatário" F
    ui::DBMemo *MemoObservacoes = nullptr, *MemoObservacoesAdicionais = nullptr;
    ui::GroupBox *GroupObservacoes = nullptr, *GroupObservacoesAdicionais = nullptr, *GroupRozu = nullptr;
    ui::Label* LabelEmpresa = nullptr;
    ui::SpeedButton* B_GeraRozu = nullptr;
    ui::DBEdit *DBEditDocumento = nullptr, *DBEditNumeroComplemento = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabCorpo, *TabSheet2 /* descriptive lines */, *TabSheet5 /* species lines */,
        *TabSheet6 /* settlement */, *TabTributacao, *TabOutras;
    ui::SpeedButton *B_IncluiItem, *B_ModificaItem, *B_ExcluiItem, *B_IncluiEspecie, *B_ModificaEspecie,
        *B_ExcluiEspecie, *B_IncluiTributacao, *B_ModificaTributacao, *B_ExcluiTributacao, *B_Executa,
        *B_IncluiOutra, *B_ModificaOutra, *B_ExcluiOutra, *B_IncluiVencimento, *B_ModificaVencimento,
        *B_ExcluiVencimento, *B_ConsultaNatureza, *B_IncluiAcerto, *B_AlteraAcerto, *B_ExcluiAcerto, *B_NotaPromissoria,
        *B_NotaPromissoriaRural;
    ui::ComboBox* ComboNatureza = nullptr;
    ui::Label* LabelNatureza = nullptr;
    ui::DBGrid *GridItens, *GridEspecies, *GridTributacao, *GridOutras, *GridVencimentos, *GridAcerto;

    db::Query *Q_Parametros, *Q_Consulta_Acerto, *Q_OutrosImpostos, *Q_ItemNota, *Q_ItemEspecieNota,
        *Q_Tributacao, *Q_Outra_Tributacao, *Q_Titulo_Pagar, *Q_Acerto;
    db::DataSource *DS_ItemNota, *DS_ItemEspecieNota, *DS_Tributacao, *DS_Outra_Tributacao, *DS_Titulo_Pagar,
        *DS_Acerto;
    db::UpdateSql *Upd_ItemNota, *Upd_ItemEspecieNota, *Upd_Tributacao, *Upd_Outra_Tributacao, *Upd_Acerto;

    // Header.
    void FormShow() override;
    void B_GravaClick() override;
    void B_NovoClick() override;
    void FornecedorExit();
    void CategoriaExit();
    void IndiceExit();
    void OrdemExit();
    void PropriedadeExit();
    void EmpenhoExit();
    void ObjetoCustoExit();
    void TransportadoraExit();
    void CondicaoPagamentoExit();
    void DBEdit25Exit();
    // The legal-person flag: the plant's own numbering, or the supplier's note typed by hand.
    void DBCheckBox5Click();
    void DBCheckBox2Click(QObject* sender);
    void NumeracaoExit();
    void SugereNumeroNota();
    void CalculaValores();
    void Valor_Total();
    // Stores the header and returns it to edit mode (also refreshing the remembered series, species and
    // number unless `lembra` is false).
    void GravaIntermediaria(bool lembra = true);
    bool emEdicao() const;

    // Lines.
    void ComandoItem(int comando);      // 0 add, 1 modify, 2 delete
    void ComandoEspecie(int comando);   // 0 add, 1 modify, 2 delete
    void HabilitarCategoria();
    void ValidaPisCofinsItem(db::Query& linhas);
    void SituacaoIcmsPadrao(db::Query& linha);

    // Taxes.
    void GerarTributacao(int notaAutomatica);
    void B_ExecutaClick();
    void calcula_outras_tributacoes(double nota);
    void GeraTributacaoRozu();
    bool ValidaNaturezaOperacao();
    QString UFEmpresa(double empresa);
    QString UFEntidade(double entidade, double propriedade);
    void ComboNaturezaExit();
    // "Consulta Natureza Operação" (also F3 in the combo): the entry natures for the rancher's state.
    void ConsultaNaturezaClick();
    // The page control's change: the shown page's list, the natures of the note's taxes and, on the ICMS/IPI
    // page, the current line's nature checked.
    void AtualizaAba();
    void ComandoTributacao(int comando);
    void ComandoOutra(int comando);

    // Payables.
    void IncluiVencimentoClick();
    void ModificaVencimentoClick();
    void ExcluiVencimentoClick();
    void abreVencimentos();
    void verifica_qryTituloPagar();

    // Settlement rows.
    void ComandoAcerto(int comando);
    void Q_AcertoAfterPost();
    void Q_AcertoBeforeDelete();

    // Promissory notes (both preview the document; tests read it).
    void ImprimeNotaPromissoriaClick();
    void ImprimeNotaPromissoriaRuralClick();
    const report::Document* ultimoDocumento() const;

    // The cost-object field and its look-up, as the ledger account allows.
    void HabilitaObjetoCusto(bool habilita);

  private:
    void montaPesquisas();
    // A look-up button beside `edit`: the module look-up on `sql()` (only while the button is enabled); the
    // chosen value goes to the edit's column and `saida` runs.
    ui::SpeedButton* botaoPesquisa(QHBoxLayout* linha, const QString& nome, ui::DBEdit* edit, std::function<QString()> sql,
                                   int campoResultado, bool porPalavra, std::function<void()> saida, int campoPadrao = 1,
                                   int operadorPadrao = 1);
    void preencheNaturezas();
    void travaJanela();
    void montaCabecalho();
    void montaAbas();
    TF_NotaEntrada* browser_;
    bool servico_;
    bool travada_ = false;
    int encerrado_ = 0;
    std::unique_ptr<report::Document> documento_;
};

extern TF_NotaEntradaDetalhe* F_NotaEntradaDetalhe;
