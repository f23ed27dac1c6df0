#pragma once
// Installments of a payable: copies of the title open in the detail window, each with its own key,
// number, due date and value and a copy of the title's cost lines that adds up to its value.
#include <QDate>

#include "framework/form.h"

namespace ui {
class DateEdit;
class Edit;
class Label;
class RadioGroup;
class Button;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_Titulo_Pagar_Detalhe;

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_GerarParcelasContasPagar(TF_Titulo_Pagar_Detalhe* detalhe);
    QString v_numero_titulo;
    double v_new_sequencial = 0;

    ui::Button* B_OK = nullptr;
    ui::Edit *Edit1 = nullptr, *Edit2 = nullptr, *edtDiaFixo = nullptr, *EditEmpresaLocal = nullptr;
    ui::Label *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr,
              *Label10 = nullptr, *DBText1 = nullptr;
    ui::RadioGroup *MovrenRadioGroup1 = nullptr, *cxRadioGroup1 = nullptr;
    ui::DateEdit *cxDateEdit1 = nullptr, *cxDateEdit2 = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::SpeedButton* B_Local = nullptr;

    // Fills the window for an ordinary title or, with `contrato`, for splitting a contract's value.
    void prepara(bool contrato);
    void FormShow() override;
    void Edit1Exit();
    void MovrenRadioGroup1Click();
    void cxRadioGroup1Click();
    void B_LocalClick();
    void EditEmpresaLocalExit();
    void B_OKClick();
    void CopiaCustoParcela(double valor, double novoTitulo, double tituloOrigem);

    // The installment number after `numero` ("1234-1/3" gives prefix "1234", counter 2, suffix "3").
    static QString ProximoNumero(const QString& numero, bool contrato, int& contador, QString& prefixo, QString& sufixo);

private:
    TF_Titulo_Pagar_Detalhe* detalhe_;
    bool contrato_ = false;
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;
