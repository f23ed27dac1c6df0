#pragma once
// "Liquidação de Títulos": writes off open receivables by a write-off type. The chosen titles become work
// rows (WORK_RECEBIMENTO, private to the session) with their gross value, additions for fine and interest,
// discounts and net value, and go the way of the type's kind: a direct write-off ("D", "F", "N": one title,
// one KORVA_FIN.RECEBIMENTO_FATURA row), a bank movement ("B"), post-dated cheques ("C") or a conversion into
// new titles ("V"). The sales-return wizard opens it in return mode (`devolucao`), fixing client and
// companies; stand-alone, the user picks titles by key, number, bank number, period, client or agent.
#include <QDate>
#include <functional>

#include "framework/form.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class ComboBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Edit;
class Label;
class PageControl;
class SpeedButton;
class TabSheet;
}  // namespace ui

class TF_Recebimento_Titulo : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo() override;

    bool devolucao = false;
    bool devolucao_integral = false;
    QString sql_anterior, sql_anterior_titulo, sql_anterior_cheque;
    QString clausula_in_titulo;
    QDate v_data_base;
    QString v_tipo_baixa;
    double v_total_cheques_inserido = 0;
    int permite_cancelar = 0;
    int empresaParametros = 0;  // the company whose parameters the last posting read

    db::Query *Q_Empresa = nullptr, *Q_Local = nullptr, *Q_Titulo_Aberto = nullptr, *Q_Recebimento_Titulo = nullptr,
              *Q_Cheque_Pre = nullptr, *Q_Movimento = nullptr;
    db::UpdateSql *Upd_Recebimento_Titulo = nullptr, *Upd_Cheque_Pre = nullptr;
    db::DataSource* DS_Cheque_Pre = nullptr;
    db::DataSource *DS_Empresa = nullptr, *DS_Local = nullptr, *DS_Titulo_Aberto = nullptr,
                   *DS_Recebimento_Titulo = nullptr;
    ui::DBLookupComboBox *DBLookupComboBox1 = nullptr, *DBLookupComboBox3 = nullptr;  // "&Local", "&Empresa"
    ui::DateEdit *DataBase = nullptr, *DateEdit1 = nullptr, *DateEdit2 = nullptr;
    ui::ComboBox* ComboBox1 = nullptr;  // criterion
    ui::Edit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit_Mes = nullptr;
    ui::Label *Label2 = nullptr, *Label4 = nullptr, *Label_Mes = nullptr;
    ui::SpeedButton *b_cliente = nullptr, *b_executa = nullptr, *b_tipobaixa = nullptr, *b_baixar = nullptr,
                    *b_detalhes = nullptr;
    ui::PageControl* PageControl1 = nullptr;
    ui::TabSheet *TabPendentes = nullptr, *TabLiquidados = nullptr;
    ui::DBGrid* DBGrid3 = nullptr;

    // "Títulos Liquidados": the write-offs of a period, one line per document (a direct write-off, a bank
    // movement, a cheque, a conversion), the titles each settled, and their cancellation and account change.
    db::Query *Q_Baixa = nullptr, *Q_Tipo_Baixa = nullptr, *Q_Recebimento_Fatura = nullptr, *Q_Recebimento = nullptr,
              *Q_Recebimento_Titulo_Cheque = nullptr, *Q_Recebimento_Conversao = nullptr;
    db::DataSource *DSQ_Baixa = nullptr, *DS_Tipo_Baixa = nullptr, *DS_Recebimento_Fatura = nullptr,
                   *DS_Recebimento = nullptr, *DS_Recebimento_Titulo_Cheque = nullptr,
                   *DS_Recebimento_Conversao = nullptr;
    ui::DateEdit *MovrenDateTimeEdit1 = nullptr, *MovrenDateTimeEdit2 = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox2 = nullptr;
    ui::SpeedButton *SpeedButton1 = nullptr, *b_cancelar = nullptr, *B_Imprime = nullptr, *SpeedButton2 = nullptr,
                    *b_modifica = nullptr;
    ui::Label *DBText4 = nullptr, *DBText3 = nullptr;
    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;

    // The promissory notes of the titles under id list 0 (the conversion window and the settled tab print them).
    std::function<void(QWidget* dono)> imprimeNotasPromissorias;

    // The windows that follow the work rows. Each returns true when the user confirmed. The detail window
    // edits the current work row of a direct write-off; the bank, cheque and conversion windows take every
    // work row. Until those windows exist here the detail step confirms the computed row as it stands and the
    // bank step books one KORVA_FIN.RECEBIMENTO_TITULO row per work row; cheques and conversions are refused.
    std::function<bool(TF_Recebimento_Titulo&)> detalheRecebimento, bancoRecebimento, chequeRecebimento,
        conversaoRecebimento;

    void FormShow() override;
    void ComboBox1Change();
    void InsereTitulo(ui::Edit* campo);  // leaving Edit1 or Edit4
    void Edit2Exit();
    void b_executaClick();
    void DataBaseEnter();
    void DataBaseExit();
    void Reativa_Sql();
    void Edit3Exit();
    void b_baixarClick();
    void b_detalhesClick();
    void b_tipobaixaClick();
    void b_clienteClick();

    void PageControl1Change();
    void SpeedButton1Click();
    void MoveBaixa();
    void b_cancelarClick();
    void SpeedButton2Click();
    void b_modificaClick();
    void B_ImprimeClick();

    // The figures of one work row from the current open title and the company's parameters.
    struct Parametros {
        QVariant conta_ca1, conta_ca2, conta_cd1, conta_cd2;
        bool acrescimo1_multa = false, acrescimo1_mora = false, acrescimo2_multa = false, acrescimo2_mora = false,
             desconto1_ate = false, desconto1_abatimento = false, desconto2_ate = false, desconto2_abatimento = false;
    };
    struct Linha {
        double valor_bruto = 0, valor_liquido = 0, acrescimo1 = 0, acrescimo2 = 0, desconto1 = 0, desconto2 = 0;
        QVariant conta_acrescimo1, conta_acrescimo2, conta_desconto1, conta_desconto2;
    };
    Linha CalculaLinha(const Parametros& p) const;
    static QString CondicaoEmpresaConta(int empresa);

private:
    int criterio() const;
    int empresaLocal() const;
    Parametros LeParametros(int empresa) const;
    QVariant ChaveConta(const QVariant& numero, int empresa) const;
    void InsereLinha(const Linha& l, const QVariant& titulo, int tipo);
    void AbreTitulos(const QString& condicao);
    void AposAbrir();
    void MontaLiquidados();
    void MontaChequePre();
    void AposAbrirBaixa();
    enum class Linha_Baixa { Nenhuma, Direta, Banco, Cheque, Conversao };
    Linha_Baixa linhaBaixa() const;
    bool baixaAberta_ = false;
};

extern TF_Recebimento_Titulo* F_Recebimento_Titulo;

// Offers the stand-alone write-off window and the receivables list (whose editor issues slips) to the host by
// their form names.
void RegistraJanelasReceber();
