#pragma once
// "Detalhes Recebimento": a write-off by post-dated cheques. The work rows of the write-off window are paid by
// cheques entered one by one (typed or read from the CMC-7 line by the serial reader); cheques and titles must
// add up at cents, and confirming writes one KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE row per title and links every
// cheque to every one of those rows. Several titles are paid by one cheque, or one title by several cheques.
#include <QVariant>

#include "framework/filter.h"

namespace db {
class Query;
}
namespace ui {
class DBGrid;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui
class TF_Recebimento_Titulo_Banco_Detalhe;
class TF_Recebimento_Titulo_Cheque_Detalhe;

class TF_Recebimento_Titulo_Cheque : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque() override;

    QString operacao_cheque;  // "N": a new operation
    QString operacao;         // "N" while a cheque is entered, "A" while one is changed
    bool confirmado = false;

    ui::DBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    ui::Label *lbTotal = nullptr, *lbTotalCheque = nullptr, *Label_NomeConta = nullptr, *Label_Banco = nullptr,
              *Label_Agencia = nullptr, *Label_NomeBanco = nullptr, *Label_NomeAgencia = nullptr;
    ui::SpeedButton *b_modifica = nullptr, *b_exclui = nullptr, *b_conta = nullptr, *SpeedButton1 = nullptr,
                    *SpeedButton2 = nullptr, *SpeedButton3 = nullptr;
    ui::Edit* Edit3 = nullptr;
    db::Query* Q_Total = nullptr;
    TF_Recebimento_Titulo_Banco_Detalhe* detalheTitulo = nullptr;
    TF_Recebimento_Titulo_Cheque_Detalhe* detalheCheque = nullptr;

    void FormShow();
    void ContaExit(bool mensagem = true);
    void b_contaClick();
    void RegraAdiciona();
    void Valor_Total_Cheque();
    void ReabreTotal();
    void b_modificaClick();
    void b_excluiClick();
    void SpeedButton1Click();  // "Adiciona"
    void SpeedButton2Click();  // "Modifica"
    void SpeedButton3Click();  // "Exclui"
    void B_OKClick() override;
    void B_CancelaClick() override;
    void Cancelar_Operacao();
    // What "Cancela" undoes: the window's own transaction and the rows of this operation.
    void Desfaz();

    // The account condition of the cheque and bank account look-ups: active, of the local company or one it is a
    // branch of when "utiliza_empresa_local" is 1, permitted to the write-off type.
    static QString CondicaoConta(bool empresaLocal);
    // The bank-account look-up under that condition (with the bank's name for cheques); the account number chosen.
    static QVariant PesquisaConta(QWidget* dono, bool comBanco);

private:
    void transacao();
    bool transacaoPropria = false;
    bool desfeita = false;  // undone since shown: closing does not undo again
};

extern TF_Recebimento_Titulo_Cheque* F_Recebimento_Titulo_Cheque;
