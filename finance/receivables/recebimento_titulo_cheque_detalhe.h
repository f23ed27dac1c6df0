#pragma once
// "Detalhe Recebimento Cheque": one post-dated cheque of a write-off: bank, agency, account and number typed or
// taken from the cheque's CMC-7 line (read by the serial reader in packets STX "<" … ":" ETX, or typed), value,
// bearer, species and due dates. The client and account come from the title being written off.
#include <memory>

#include "framework/detail_grid2.h"

namespace serial {
class SerialPort;
}
namespace ui {
class DBDateEdit;
class DBEdit;
class Label;
class SpeedButton;
}  // namespace ui

// The parts of a CMC-7 line: the separators the reader sends ("<", ">", ":", …) dropped, bank 1-3, agency 4-7,
// cheque number 12-17 and the last six digits of the account 24-29.
struct Cmc7 {
    QString codigo, banco, agencia, cheque, conta;
};
Cmc7 LeCmc7(const QString& texto);

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;

    bool mostra_valor = false;
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;

    ui::DBEdit *DBEdit1 = nullptr, *DBEdit7 = nullptr, *DBEdit2 = nullptr, *DBEdit3 = nullptr, *DBEdit9 = nullptr,
               *DBEdit5 = nullptr, *DBEdit12 = nullptr, *DBEdit4 = nullptr;
    ui::DBDateEdit *DBDateEdit1 = nullptr, *DBDateEdit2 = nullptr;
    ui::Label *Label_Banco = nullptr, *Label_Especie = nullptr, *Label_Cliente = nullptr, *Label_CodigoCliente = nullptr,
              *Label_Empenho = nullptr, *Label_CodigoEmpenho = nullptr, *Label_TituloEmpenho = nullptr,
              *ComLed1 = nullptr;
    ui::SpeedButton *b_banco = nullptr, *B_Especie = nullptr, *B_CodigoBarra = nullptr, *B_Porta = nullptr;
    std::unique_ptr<serial::SerialPort> ComPort;

    void FormShow() override;
    void ConfiguraLeitor();
    void ComDataPacket1Packet(const QString& pacote);
    void TrataCodigo(const QString& texto);
    void DBEdit4Exit();
    void B_CodigoBarraClick();
    void DBDateEdit1Exit();
    void DBDateEdit2Exit();
    void BancoExit();
    void EspecieExit();
    void b_bancoClick();
    void B_EspecieClick();
    void B_PortaClick();
    void B_GravaClick() override;
    void B_NovoClick() override;

private:
    void configuraLeitura();
};

extern TF_Recebimento_Titulo_Cheque_Detalhe* F_Recebimento_Titulo_Cheque_Detalhe;
