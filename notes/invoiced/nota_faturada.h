#pragma once
// "Notas Faturadas": the outgoing notes the invoicing of one load produced, and everything done to them
// afterwards: adding, altering and deleting through the invoicing detail, cancelling, undoing the
// invoicing, releasing printed notes, observations, volumes, freight bills, printing notes, duplicates,
// bank slips and delivery orders, and agronomic prescriptions. The load comes from "Faturamento de
// Saída" (F_Faturamento). The window is also the data holder of the print routines named in the
// configuration: they read its printing fields and queries.
#include <QColor>
#include <QImage>
#include <QFile>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "finance/receivables/portas_vendas.h"
#include "framework/entry_grid2.h"

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace report {
class Document;
class TextPrinter;
}  // namespace report
namespace ui {
class DBGrid;
class Label;
class Panel;
}  // namespace ui

using TNronf = std::array<int, 200>;

class TF_Faturamento_Nota_Saida;
class TF_Nota_Faturada_Volumes;
class TF_Receituarios;

// An amount in Portuguese words for the print routines, in the currency words it holds.
struct TExtenso {
    QString MoedaSingular = "real", MoedaPlural = "reais", CentavoSingular = "centavo", CentavoPlural = "centavos";
    double Valor = 0;
    QString Texto() const;
};

class TF_Nota_Faturada : public TF_EntryGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Faturada(QWidget* owner = nullptr);
    ~TF_Nota_Faturada() override;

    // Data.
    db::Query* Q_Nota_Fiscal = nullptr;  // MainTable
    db::UpdateSql* Upd_Nota_Fiscal = nullptr;
    db::DataSource* DS_Nota_Fiscal = nullptr;
    db::Query *Q_Total, *Q_Peso_Romaneio, *Q_Parametros, *Q_VerificaBExcluir, *Q_Distribuido, *Q_VerificaFreteCTRC,
        *Q_Romaneio, *Q_VerificaMarchant, *Q_VerificaDistribuicao, *Q_ItemPedidoLote;
    db::DataSource* DS_Peso_Romaneio = nullptr;
    // Printing data kept for the print routines.
    db::Query *Q_Imprime_Nota, *Q_Impressao_Duplicata, *Q_Impressao_Duplicata_MetodoC, *Q_DuplicataSemTitulo,
        *Q_Duplicata_Marchant, *Q_ConferePedido, *Q_ConfereTitulo, *Q_Doc, *Q_Tit, *Q_Item, *Q_Ordem_Carregamento,
        *Q_Atualiza_Nota, *Q_Atualiza_NotaC, *Q_Atualiza_Titulo, *Q_Receituario, *Q_Exportacao, *Q_SomaPesoNotas;

    // Controls.
    ui::DBGrid* DBGrid1 = nullptr;
    ui::Panel* Panel_Lateral = nullptr;
    ui::SpeedButton *B_Desfazer, *B_Nota, *B_Boleto, *B_Duplicata, *B_SelecionaTodos, *B_Volumes, *B_CTRC, *B_Obs,
        *B_Liberar, *B_OrdemEntrega, *B_Cancela, *B_Adiciona, *B_Modifica, *B_Exclui_Nota, *B_Receituario;
    ui::PopupMenu* PopupMenu2 = nullptr;
    ui::MenuItem *NotaFiscal1, *Boleto1, *Duplicata1, *SelecionarTodos1, *Cancela1, *Adiciona1, *Modifica1,
        *ExcluiNota1, *Legenda1;
    ui::Label *Lb_Quantidade, *Lb_Peso, *Label4;

    // Fields of the window.
    bool Permite_Cancelar = false;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0;
    double controla_formulario = 0;
    QString forma_faturamento;
    int novo_registro = 0;
    double numero_nota = 0;

    // Printing fields.
    QString clausula_in, sql_impressao, sql_impressao_duplicata, v_aux;
    double numero_nota_inicial = 0, v_numero_aux = 0;
    bool VerificouCondEspeciais = false;
    QString SQL_Exportacao, SQL_Somas;
    QFile F;
    int num = 0;
    QString sql_generico, extenso, texto1, texto2, texto3, CondEspeciais;
    report::TextPrinter *RDprint, *RDprint1, *RDprint2, *RDprint3, *RDprint4, *RDPrintDup, *RDReceituario;
    TExtenso Extenso1, Extenso2;

    // Owned windows.
    // The note's editor, its volumes dialog and its prescriptions window, each made the first time an action
    // needs it: a browser opened to search, or kept hidden by the stand-alone notes, does not build them.
    TF_Faturamento_Nota_Saida* detalhe();
    TF_Nota_Faturada_Volumes* volumes();
    TF_Receituarios* receituarios();

    // Base-window steps.
    void FormShow() override;
    void B_AlteraClick() override { B_ModificaClick(); }

    // Operations other windows use.
    void Ativa_Query(double romaneio);
    void CalculaPeso();
    // Row rules, run after the query opens and on every move.
    void RegrasLinha();
    // The text colour of a list row by its situation text (white on a selected row).
    static QColor CorSituacao(const QString& texto, bool selecionada);
    // The situation of the current row as its text and letter.
    QString situacaoTexto() const;
    QString situacaoLetra() const;
    // The current row's company is a plant ("FRIG" or "SOAP").
    bool empresaFrigorifico() const;
    bool cargaDistribuicao() const;

    // Actions.
    void B_DesfazerClick();
    void B_SelecionaTodosClick();
    void B_VolumesClick();
    void B_CTRCClick();
    void B_ObsClick();
    void B_LiberarClick();
    void B_CancelaClick();
    void B_AdicionaClick();
    void B_ModificaClick();
    void B_ExcluiNotaClick();
    // Printing (own unit).
    void B_NotaClick();
    void B_DuplicataClick();
    void B_BoletoClick();
    void B_OrdemEntregaClick();
    void EscolheDuplicata();
    report::Document DocumentoNotas();
    report::Document DocumentoOrdemEntrega();
    void Q_DocImpresso();
    // Prescriptions (own unit).
    void B_ReceituarioClick();
    void Imprime_Receituario();

    // Helpers offered to the print routines.
    static QString RetZero(const QString& texto, int largura);
    static QString RetRec(const QString& texto, int largura);
    static QString RetSpace(const QString& texto, int largura);
    void pula_linha();

    // Audit entry of the current row.
    void Auditoria(const QString& inicio, const QString& acao, bool comValor);

    // How the document report and the delivery order reach the screen (the report viewer; tests record).
    static std::function<void(const report::Document&, const QString& titulo)>& visualizador();
    // What hands the notes to the NF-e records (the NF-e window by default; tests record the call).
    static std::function<void(TNronf&, int count, const QString& tipo, double inicial, int funcao)>& geradorNFe();

  private:
    std::function<vendas::NotaFaturada()> notaFaturadaAnterior_;
    std::function<bool()> faturamentoAnterior_;
    void Q_Nota_FiscalAfterInsert();
    void Q_Nota_FiscalBeforePost();
    void Q_Nota_FiscalAfterPost();
    void Q_Nota_FiscalBeforeDelete();
    void Q_Nota_FiscalAfterDelete();
    void exigeSelecao(const QString& mensagem);
    void atualizaRodape();
    void ajustaBotaoFrete();
    TF_Faturamento_Nota_Saida* detalhe_ = nullptr;
    TF_Nota_Faturada_Volumes* volumes_ = nullptr;
    TF_Receituarios* receituarios_ = nullptr;
    // Each report loads the company's logo once per window and keeps it for its later runs.
    bool logoNotas_ = false, logoOrdem_ = false;
    std::optional<QImage> imagemNotas_, imagemOrdem_;
    // The deletion under way is of a plant company's note; a new plant note's number is retried.
    bool plantaExcluida_ = false, numeroPlanta_ = false;
};

extern TF_Nota_Faturada* F_Nota_Faturada;
