#pragma once
// The financial documents of a settlement, one per payment form: the promissory note signed by an employee,
// the rural promissory note of the company and the receipt; the promissory notes of the settlement's price-
// list lines; and the receipt of an advance paid on a purchase order. Each document prints two copies, the
// second marked "Cópia".
#include <QDate>
#include <QRadioButton>
#include <QString>
#include <QVariantMap>

#include "framework/print_form5.h"
#include "platform/report/document.h"

namespace ui {
class NumericEdit;
class Label;
class CheckBox;
class SpeedButton;
}  // namespace ui

namespace calculo {

// The day of a month in words ("Um" .. "Trinta e Um"; Spanish "Uno" .. "Treinta y uno").
QString DiaExtenso(int dia, bool espanhol = false);
// "14 de DEZEMBRO  de 2026": the day, the month's name in upper case padded as the database writes it (to 9 in
// Portuguese, to 10 in Spanish), and the year.
QString dataPorExtenso(const QDate& data, bool espanhol = false);
// "DEZEMBRO  de 2026".
QString mesAnoPorExtenso(const QDate& data, bool espanhol = false);

// The company country whose documents are written in Spanish.
constexpr int kPaisEspanhol = 5860;

// The receipt's reference line of one copy: with q payment forms, the settlement's net value VL, the note's
// value VN and the running total of the payment values printed so far (this one included); empty when no
// text applies. In Spanish the line names the invoice ("de la factura") and no document word.
QString referenciaRecibo(bool primeiraVia, int q, double VL, double VN, double total, const QString& doc,
                         const QString& nota, const QString& emissao, bool espanhol = false);

}  // namespace calculo

// "Imprime Documentos Financeiros" of a settlement (and, with `situacao`, of a settlement of the situation
// flow, whose lines are the 'R' ones and whose choice stays on the promissory note).
class TF_RFaturamentoEntrada : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_RFaturamentoEntrada(QWidget* owner, double idAcerto, double codigoEmpresa, bool situacao = false);
    // The window under another form name; `limpaEmitenteInvalido`: an issuer who is not an employee is cleared.
    TF_RFaturamentoEntrada(QWidget* owner, const QString& nome, double idAcerto, double codigoEmpresa, bool situacao,
                           bool limpaEmitenteInvalido);

    QRadioButton* RadioButton1 = nullptr;  // "Nota Promissória"
    QRadioButton* RadioButton2 = nullptr;  // "Nota Promissória Rural"
    QRadioButton* RadioButton3 = nullptr;  // "Recibo"
    ui::NumericEdit* NumEdit1 = nullptr;   // issuer code
    ui::Label* Label1 = nullptr;
    ui::Label* Label2 = nullptr;           // issuer name
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::CheckBox* cbContrato = nullptr;    // "Gerar N.P.R. com Contrato"

    void FormShow();
    // The ICMS group of the cattle-purchase parameters: without it a warning, and false.
    bool GrupoIcmsConfigurado();
    void HabilitaBotao();
    void NumEdit1Exit();
    // "Pesquisa Emitente" (and F3 in the issuer's code): the employees, by name.
    void SpeedButton2Click();
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    // The note of the settlement printed by the routine the configuration names.
    void ImprimeNota(double nf);
    // Offered to that routine: the producer-note numbers of the order for the settlement's property and
    // rancher, written as runs ("5 a 6 e 9"); whether Funrural is shown on the note (1) or not; a value cut to
    // cents without losing one to the binary representation.
    QString Concatena_NFP(double OC);
    int VerificaDestacaFunrural();
    static double Truncar(double Valor);

    // The document of the checked choice; the receipt's running total restarts for each run.
    report::Document documento();
    // Running total of the receipt's last run.
    double valor = 0;

private:
    QList<QVariantMap> linhas();
    QList<QVariantMap> linhasSituacao();
    QList<QVariantMap> linhasCalculo();
    QVariantMap empresa();
    // CODIGO_PAIS_EMPRESA of the configuration.
    int pais();
    // The rural promissory note of the company's second model: one payable title (that of the first line)
    // and, with `cbContrato`, the purchase contract on a second page.
    report::Document documentoModelo2(const QList<QVariantMap>& rows);
    double idAcerto_ = 0;
    double codigoEmpresa_ = 0;
    bool situacao_ = false;
    bool limpaEmitente_ = true;
    // The situation flow's window: its lines are payable to the order's owner.
    bool proprietarioOrdem_ = false;
    QVariantMap emitente_;
};

// "Imprime Documentos Financeiros" of the price-list window: one promissory note per promissory-note line
// (situation 'R') of the settlement, signed by the issuer chosen.
class TF_RCalculoFaturamentoEntrada : public TF_RFaturamentoEntrada {
    Q_OBJECT
public:
    TF_RCalculoFaturamentoEntrada(QWidget* owner, double idAcerto, double codigoEmpresa);
};

namespace calculo {
// The receipt of an advance paid to the rancher on a purchase order.
report::Document reciboAdiantamento(double idAdiantamento);
// Hands the advance receipt to the order windows' port and the financial documents to the settlement
// document ("Documentos Financeiros").
void registraReciboAdiantamento();
}  // namespace calculo
