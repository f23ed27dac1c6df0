#pragma once
#include <functional>
// "Detalhes Fretes": the editor of one freight bill over the bill list's query. It proposes number and
// series, computes the freight value from the price table (truncated, never rounded), the totals and the
// ICMS, derives the CFOP from the states, fills the vehicle from the fleet, and keeps the notes the bill
// carries ("Frete CTRC - Notas Fiscais Transportadas"), all of one model.
#include "framework/detail_grid2.h"

class QBoxLayout;

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class DBCheckBox;
class DBLookupComboBox;
class DBText;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class Label;
class PageControl;
class Panel;
class RadioGroup;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_Fretes_CTRC;
class TF_Fretes_CTRC_Detalhe;

// The integer part of 10^casas × valor over 10^casas, on the decimal value (1.15 stays 1.15).
double TruncaDecimais(unsigned char casas, double valor);

class TF_Frete_CTRC_Nota : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Frete_CTRC_Nota(TF_Fretes_CTRC_Detalhe* editor);
    ui::RadioGroup* cxRadioEspecie = nullptr;  // "NFe" = "55", "NF Modelo 1A" = "1A"
    ui::CheckBox* checkNotaPropria = nullptr;
    ui::Panel *panelNFe = nullptr, *panelPropria = nullptr, *panelTerceiro = nullptr, *panelNF = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit12 = nullptr,
               *cxDBDateEdit1 = nullptr;
    ui::DBEdit* DBEdit6_11[6] = {};
    ui::SpeedButton* b_nota_saida = nullptr;
    ui::Label* Label46 = nullptr;

    void FormShow() override;
    void Layout();
    void cxRadioEspecieClick();
    void checkNotaPropriaClick();
    void b_nota_saidaClick();
    void DBEdit1Exit();

  private:
    TF_Fretes_CTRC_Detalhe* editor_;
    bool mostrando_ = false;
};

class TF_Fretes_CTRC_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Fretes_CTRC_Detalhe(TF_Fretes_CTRC* lista);
    ~TF_Fretes_CTRC_Detalhe() override;

    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabSheet1 = nullptr, *TabSheet3 = nullptr, *TabSheet2 = nullptr;
    ui::DBEdit *DBEdit1 = nullptr, *DBEdit6 = nullptr, *MovrenDBDateTimeEdit1 = nullptr, *DBNumEdit6 = nullptr,
               *DBNumEdit8 = nullptr, *DBEdit28 = nullptr, *DBEdit7 = nullptr, *DBEdit22 = nullptr, *DBEdit2 = nullptr,
               *DBEdit5 = nullptr, *DBEdit9 = nullptr, *DBEdit11 = nullptr, *DBEdit8 = nullptr, *DBEdit12 = nullptr,
               *DBEdit13 = nullptr, *DBNumEdit10 = nullptr, *DBNumEdit7 = nullptr, *DBNumEdit11 = nullptr,
               *DBNumEdit12 = nullptr, *DBNumEdit13 = nullptr, *DBNumEdit14 = nullptr, *DBNumEdit19 = nullptr,
               *DBNumEdit17 = nullptr, *DBNumEdit16 = nullptr, *DBNumEdit15 = nullptr, *DBEdit23 = nullptr,
               *DBNumEdit3 = nullptr, *DBNumEdit18 = nullptr, *DBEdit10 = nullptr, *DBNumEdit20 = nullptr,
               *DBNumEdit21 = nullptr, *DBNumEdit9 = nullptr, *DBNumEdit1 = nullptr, *DBEdit16 = nullptr,
               *DBNumEdit2 = nullptr, *DBNumEdit4 = nullptr, *DBEdit14 = nullptr, *DBEdit15 = nullptr,
               *DBEdit17 = nullptr;
    ui::DBRadioGroup *DBRadioGroup1 = nullptr, *DBRadioGroup2 = nullptr, *DBRadioGroup3 = nullptr, *DBRadioGroup4 = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;
    ui::Label *Label18 = nullptr, *Label60 = nullptr, *Label62 = nullptr, *Label65 = nullptr, *Label8 = nullptr;
    // Sender's address, city, CNPJ and state registration; recipient's name, CNPJ and registration.
    ui::Label *Label11 = nullptr, *Label15 = nullptr, *Label52 = nullptr, *Label53 = nullptr, *Label54 = nullptr,
              *Label59 = nullptr, *Label58 = nullptr;
    // City and state of the plate city, the collection city and the delivery city.
    ui::Label *Label37 = nullptr, *Label39 = nullptr, *Label46 = nullptr, *Label48 = nullptr, *Label49 = nullptr,
              *Label51 = nullptr;
    ui::DBText *DBText1 = nullptr, *DBText3 = nullptr, *DBText2 = nullptr, *DBText4 = nullptr, *DBText5 = nullptr,
               *DBText6 = nullptr, *DBText7 = nullptr, *DBText8 = nullptr;
    ui::DBCheckBox *cb_PropRuralRemetente = nullptr, *cb_PropRuralDestinatario = nullptr;
    ui::DBEdit *DBEdit3 = nullptr, *DBEdit4 = nullptr, *DBEdit29 = nullptr, *DBEdit30 = nullptr, *DBEdit31 = nullptr,
               *DBEdit24 = nullptr, *DBEdit25 = nullptr, *DBEdit26 = nullptr, *DBEdit27 = nullptr, *DBEdit18 = nullptr,
               *cxDBDateEdit1 = nullptr, *cxDBDateEdit3 = nullptr;
    ui::SpeedButton *B_PropriedadeRemet = nullptr, *B_PropriedadeDest = nullptr, *B_InsereObservacao = nullptr,
                    *SpeedButton2 = nullptr;
    // The lookups of the plate state, the plate city and the cargo nature (the others are reached by name).
    ui::SpeedButton *SpeedButton3 = nullptr, *b_Cidade_Veiculo = nullptr, *B_NaturezaCarga = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox2 = nullptr;
    db::Query *Q_ResponsavelSeguro = nullptr, *Q_UnidadeMedida = nullptr;
    db::DataSource *DS_ResponsavelSeguro = nullptr, *DS_UnidadeMedida = nullptr;
    ui::Panel* PanelButton = nullptr;
    ui::SpeedButton *B_Adiciona = nullptr, *B_Altera = nullptr, *B_Exclui = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    db::Query* Q_FreteCTRCNota = nullptr;
    db::UpdateSql* UpdFreteCTRCNota = nullptr;
    db::DataSource* DS_FreteCTRCNota = nullptr;
    TF_Frete_CTRC_Nota* F_Frete_CTRC_Nota = nullptr;

    double Valor_Frete = 0;
    bool InicForm = false;
    double v_old_id_preco_frete = 0, v_old_natureza_carga = 0, v_new_natureza_carga = 0;

    void FormShow() override;
    void Calcula_Total();
    void DBNumEdit7Exit();
    void DBNumEdit11Enter();
    void DBNumEdit16Exit();
    void DBNumEdit9Exit();
    void DBNumEdit6Exit();
    void DBNumEdit8Exit();
    void DBEdit22Exit();
    void DBEdit28Exit();
    void DBEdit23Exit();
    void DBEdit9Exit();
    void DBEdit3Exit();
    void DBEdit4Exit();
    // The city and state of a city code in two labels (the plate city only when given).
    void mostraCidade(const char* coluna, ui::Label* cidade, ui::Label* uf);
    // "Pr. Rural": the property code and its button show with the tick; untick clears the code.
    void PropRuralClick(bool remetente);
    // The rural properties of the sender's or recipient's entity; the choice runs the code's exit.
    void EscolhePropriedade(QObject* Sender);
    void Frete_Natureza_Operacao(int QuemPaga, const QString& UF_Remetente, const QString& UF_Destinatario);
    void HabilitaBotoesVeiculo(bool habilita);
    void B_InsereObservacaoClick();
    // "Condições Especiais de Transporte": the keeping text of the products of the bill's own note.
    void SpeedButton2Click();
    void B_AdicionaClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    // Focuses a control by name and brings its page to the front (the list's post rules call it).
    void FocaCampo(const QString& nome);

    db::Query& frete() const;
    TF_Fretes_CTRC* lista() const { return lista_; }
    void abreNotas();

  private:
    // The button `botao` beside `campo` (and F3 in the field): the lookup `sql`; a chosen value goes to
    // `coluna` and the field's exit runs. `saida` false: the choice is stored and no exit runs.
    ui::SpeedButton* lookup(ui::DBEdit* campo, const QString& botao, const char* coluna, const QString& sql,
                            int resultado, int padrao, int operador, bool saida = true);
    // The same over a lookup of another kind (`pesquisa` gives the chosen value, or Null).
    ui::SpeedButton* lookup(ui::DBEdit* campo, const QString& botao, const char* coluna,
                            std::function<QVariant()> pesquisa, bool saida = true);
    ui::DBEdit* campo(QBoxLayout* linha, const QString& rotulo, const QString& nome, const char* coluna);
    ui::DBText* texto(QBoxLayout* linha, const QString& rotulo, const QString& nome, const char* coluna);
    ui::Label* rotulo(QBoxLayout* linha, const QString& nome, int estica = 0);
    // "Pr. Rural", the property code and its button of the sender or the recipient.
    void blocoPropriedade(QBoxLayout* linha, bool remetente);
    // A combo over constant rows "Código" 0.. / "Descrição" in `itens` (the query and its source are kept).
    ui::DBLookupComboBox* lista_constante(QBoxLayout* linha, const QString& rotulo, const QString& nome,
                                          const char* coluna, const QStringList& itens, db::Query*& consulta,
                                          db::DataSource*& fonte);
    TF_Fretes_CTRC* lista_;
};

extern TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe;
