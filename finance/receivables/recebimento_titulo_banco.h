#pragma once
// "Recebimento Título": books the work rows of a bank write-off as one credit in a bank account, one
// KORVA_FIN.MOVIMENTO_BANCARIO row for the total and one KORVA_FIN.RECEBIMENTO_TITULO row per title, in one
// transaction that it commits whichever mode the write-off window is in.
#include <QDate>

#include "framework/filter.h"

namespace ui {
class DateEdit;
class DBGrid;
class Edit;
class Label;
class SpeedButton;
}  // namespace ui
class TF_Recebimento_Titulo_Banco_Detalhe;

class TF_Recebimento_Titulo_Banco : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Banco() override;

    double seq_conta = 0;
    double seq_movimento_bancario = 0;
    QString operacao;
    bool gravado = false;  // the booking was committed

    ui::DBGrid* DBGrid1 = nullptr;
    ui::Edit *Edit3 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr, *Edit7 = nullptr;
    ui::Label *Label12 = nullptr, *Label6 = nullptr, *Label22 = nullptr, *Label16 = nullptr, *Label11 = nullptr,
              *Label13 = nullptr, *Label9 = nullptr, *Label14 = nullptr;
    ui::DateEdit* DateEdit1 = nullptr;
    ui::SpeedButton *b_conta = nullptr, *b_historico = nullptr, *b_especie = nullptr, *b_modifica = nullptr,
                    *b_exclui = nullptr;
    TF_Recebimento_Titulo_Banco_Detalhe* detalhe = nullptr;  // edits and deletes the work rows

    void FormShow();
    void ContaExit(bool mensagem = true);
    void HistoricoExit(bool mensagens = true);
    void DocumentoExit();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void FormClose();
    void b_contaClick();
    void b_historicoClick();
    void b_especieClick();
    void b_modificaClick();
    void b_excluiClick();
    // The total label: the sum of the work rows' net values.
    void mostraTotal();

private:
    bool transacaoPropria = false;
    int tipoBaixa() const;
    bool documentoSequencial() const;
};

extern TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco;
