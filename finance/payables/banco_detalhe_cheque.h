#pragma once
// The cheque layout of a bank (the positions of the printed items, written into the list's bank row as
// they are typed) and the name of the bank's slip-printing routine.
#include "framework/form5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class SpeedButton;
class Button;
class Edit;
}  // namespace ui

namespace faturamento {

class TCF_BancoDetalheCheque : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TCF_BancoDetalheCheque(QWidget* owner);
    ui::SpeedButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton3 = nullptr, *SpeedButton4 = nullptr,
                    *SpeedButton5 = nullptr, *Button1 = nullptr;
    ui::DBEdit *EditLinhas = nullptr, *EditLargura = nullptr;
};

class TF_BancoDetalheCheque : public TCF_BancoDetalheCheque {
    Q_OBJECT
public:
    TF_BancoDetalheCheque(QWidget* owner, db::DataSource* banco);
    void B_SairClick(QObject* sender) override;
    // Opens the position dialog of an item (its row and column columns of the bank row).
    void abrePosicao(const QString& classe, const QString& titulo, const QString& linha, const QString& coluna);

private:
    db::DataSource* banco_;
};

// One item's row and column, bound to the bank row.
class TCF_BancoDetalheChequeValores : public ui::Form {
    Q_OBJECT
public:
    TCF_BancoDetalheChequeValores(QWidget* owner, const QString& nome);
    ui::DBEdit *EditLinha = nullptr, *EditColuna = nullptr;
    ui::Button *B_Ok = nullptr, *B_Cancela = nullptr;
};

class TF_BancoNomeProcedureBoleto : public ui::Form {
    Q_OBJECT
public:
    TF_BancoNomeProcedureBoleto(QWidget* owner, db::DataSource* banco);
    ui::DBEdit* EditProcedure = nullptr;
    ui::Button *B_Ok = nullptr, *B_Cancel = nullptr;
    void B_OkClick();

private:
    db::DataSource* banco_;
};

}  // namespace faturamento
