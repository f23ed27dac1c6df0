#pragma once
// "Nota Fiscal de Entrada": the incoming notes the billing module issues in the plant's own name for the
// cattle and goods it buys (automatic notes of the settlement posting, service notes typed by hand). The
// user searches one company's notes by kind, opens the note editor, cancels notes, prints them (NF-e
// records first, then the configured print routine) and writes the freight file of the selected notes.
// The window is also the print context of incoming cattle notes: print routines reach its queries through
// the module-wide F_NotaEntrada.
#include <QColor>
#include <QString>
#include <QList>
#include <functional>
#include <memory>
#include <vector>

#include "framework/entry_grid5.h"

namespace report {
class TextPrinter;
}
namespace ui {
class CheckBox;
class DBLookupComboBox;
class RadioButtonGroup;
}  // namespace ui
class QRadioButton;

class TF_NotaEntradaDetalhe;

class TF_NotaEntrada : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_NotaEntrada(QWidget* owner = nullptr);
    ~TF_NotaEntrada() override;

    QString SQL_Exportacao, SQL_Somas;
    int utiliza_nfe = 0, tipo_ambiente = 0, tipo_emissor = 0, plano_contas_unificado = 0;
    double numero_nota = 0, valor_total = 0, num_nota = 0;
    QString tipo_nota = "NE";

    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *RadioButton3 = nullptr,
                 *RbDenegadas = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    // The text printer print routines write the note on (66 lines of 80 columns, 10 characters per inch).
    std::unique_ptr<report::TextPrinter> RDprint;

    db::Query *Q_BacMainTable, *Q_Empresa, *Q_Parametros, *Q_ParametroVendas, *Q_Tributacao, *Q_Acerto,
        *Q_Titulo_Pagar, *Q_Exportacao;
    // The print context: printing opens these for the current note; print routines open the others of
    // consultasImpressao() by name. The SQL_ fields keep the designed texts the routines rebuild from.
    db::Query *Q_Icm = nullptr, *Q_Ipi = nullptr, *Q_UFEmpresa = nullptr, *Q_TituloPagarGeral = nullptr,
              *Q_TranspAvulsa = nullptr, *Q_ImpostoRenda = nullptr, *Q_AcertoFormaPagamento = nullptr,
              *Q_NFPAcerto = nullptr, *Q_PautaGadoAcerto = nullptr, *Q_NFPEspecieAcerto = nullptr,
              *Q_SomaPesoNotas = nullptr;
    QString SQL_AcertoFormaPagamento, SQL_NFP_Acerto, SQL_PautaGadoAcerto, SQL_NFPEspecieAcerto;
    db::Query* consultaImpressao(const QString& nome) const;
    QList<db::Query*> consultasImpressao() const;
    // Opens one print query for a note (its key, and the chosen company where it asks for one).
    void abreConsultaImpressao(db::Query& q, const QVariant& nota);
    // The queries printing opens for each printed note.
    void abreContextoImpressao(const QVariant& nota);
    db::DataSource* DS_Empresa = nullptr;

    // The company chosen in the company box.
    QVariant empresa() const;
    // Set before showing to open on one note of a company (a settlement's note): its company is chosen and
    // the note is the current row.
    QVariant empresaInicial, notaInicial;

    double ProximoNumeroNF();
    void verifica_conta_contabil(double codigoEmpenho);
    int VerificaDestacaFunrural();

    void FormShow() override;
    void B_LocalizaClick() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void B_PrintClick() override;
    void MainTableAfterInsert();
    void MainTableBeforePost();
    void MainTableAfterScroll();
    void SpeedButton2Click();
    void B_Pesquisa_PrincipalClick();

    // Text colour of a row that is not selected: green service note, blue automatic note, red cancelled,
    // the "Denegadas" colour for a denied one.
    static QColor CorNota(int automatica, const QString& situacao);
    static constexpr unsigned kCorDenegada = 10853917;  // BGR of the "Denegadas" caption

    // The NF-e record step of printing (one note, kind "FE"); the application hands the note to the NF-e
    // window, tests count the calls.
    using GeradorNFe = std::function<void(TF_NotaEntrada& janela, int sequencialNota)>;
    static GeradorNFe& geradorNFe();

    // The editor open for the current command (null otherwise).
    TF_NotaEntradaDetalhe* editor() const { return editor_; }

  private:
    void montaContextoImpressao();
    std::vector<std::unique_ptr<db::Query>> contextoImpressao_;
    void abreEditor(int comando);
    void abreParametros();
    bool grupoIcmsConfigurado();
    TF_NotaEntradaDetalhe* editor_ = nullptr;
};

extern TF_NotaEntrada* F_NotaEntrada;

// A proposed note number whose last six digits are all zero is never used (1000000 becomes 1000001).
double EvitaMilharZerado(double numero);
// The next incoming cattle note number of a company: the NF-e number of the kind in production, else one
// past the highest note of the raw-material kind and series (incoming and outgoing notes share it) when
// the company controls its numbering, else one past the highest note of the cattle series on its latest day.
double ProximoNumeroNotaEntrada(double empresa, int utilizaNfe, int tipoAmbiente, const QString& tipoNota);
