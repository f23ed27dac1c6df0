#pragma once
// The cancellation dialog the consoles show before they cancel the selected notes: the justification for the
// tax authority and, for notes of a sales load, the commercial reason ("Desistência da Venda" with the
// physical reception of the returned goods, or "Novo Faturamento" with the destination order that receives
// the boxes already shipped). TCancelamentoEdoc holds the rules both variants share; TF_eDocCancelamento
// reports to the manager console, TF_eDocNFeCancelamento to the component console through its callback.
#include <QHash>
#include <functional>

#include "framework/form5.h"

class QRadioButton;
class TConsoleEdoc;
namespace db {
class DataSource;
class Query;
}  // namespace db
namespace ui {
class DBGrid;
class Edit;
class Memo;
class Panel;
}  // namespace ui

class TCancelamentoEdoc : public TF_Single_Form5 {
    Q_OBJECT
public:
    TCancelamentoEdoc(QWidget* owner, const QString& name, db::Query* selecionadas, db::Query* parametrosVendas,
                      bool abaRomaneioVisivel);
    ~TCancelamentoEdoc() override;

    ui::Panel* pnlJustificativa = nullptr;
    ui::Memo* MemoJustificativaCancelamento = nullptr;
    ui::Panel* pnlMotivoCancelamento = nullptr;
    QRadioButton* rdbDesistenciaVenda = nullptr;
    QRadioButton* rdbNovoFaturamento = nullptr;
    ui::Panel* pnlRecepcaoFisica = nullptr;
    ui::Edit* edtRecepcaoFisica = nullptr;
    ui::SpeedButton* spBtnPesquisaRecepFisica = nullptr;
    ui::Panel* pnlPedidoDestino = nullptr;
    ui::Edit* edtPedidoDestino = nullptr;
    ui::SpeedButton* spBtnPesquisaPedidoDestino = nullptr;
    ui::Button* btnTranferenciaExpedicao = nullptr;
    ui::Panel* pnlRealizouTransferencia = nullptr;
    ui::CheckBox* ckbRealizaTransferencia = nullptr;
    ui::Panel* pnlDocumentosItensLeitor = nullptr;
    ui::DBGrid* cxGrid2 = nullptr;
    db::DataSource* dtsDocumentosComLeitor = nullptr;
    ui::SpeedButton* SpeedButton3 = nullptr;  // "&Sair"; the tool bar's B_Sair reads "&OK"

    QString vMotivoCancelamento = "D";
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    double oldPedido = 0, newPedido = 0;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;
    int imprime = 0;

    void validaReimpressao(const QString&) {}
    void FormShow() override;
    // OK
    void SpeedButton3Click();
    void rdbDesistenciaVendaClick();
    void rdbNovoFaturamentoClick();
    void edtRecepcaoFisicaExit();
    void edtPedidoDestinoExit();
    void spBtnPesquisaRecepFisicaClick();
    void spBtnPesquisaPedidoDestinoClick();
    void btnTranferenciaExpedicaoClick();
    // The grid row's transfer button.
    void cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick();
    // The grid row's lookup buttons: the chosen value goes into the row.
    void cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick();
    void cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick();
    // Enter in the motive's column of the grid: undoes a transfer to an earlier destination, checks the row
    // and moves to the next row.
    void cxGrid2Level1NotasFatEditKeyDown(int& key);
    void carregaInformacoes();
    void ValidarRecepcaoFisica();
    void ValidaPedidoDestino();
    bool ValidaPedido(double vOldDestino, double vDestino, double vOrigem);
    bool desfazTransferencias();
    bool desfazTransferencia(double destino, double origem);
    QString sqlPedidoDestino() const;
    QString sqlRecepcaoFisica() const;

protected:
    // The report of the variant: confirmed or not.
    virtual void informa(bool confirmado) = 0;
    void configuraPaineis();
    void configuraMotivo();
    void configuraTransferencia();
    void filtroLeitor(bool ligado);
    bool novoFaturamento() const;
    bool verificaTransferenciaConcluida();
    void aplicaDestinoNaoValido(const QString& mensagem);
    // The look-up of the grid's reception or destination cell: its button or F3.
    void pesquisaDaGrade(int coluna);
    // Undo of the boxes moved for one note; true when nothing is left on the destination order.
    bool desfazTransferenciaLinha(double destino);
    qint64 notaAtual() const;
    bool transfere(double destino);

    db::Query* Q_NFeSelecionada;
    db::Query* Q_ParametrosVendas;
    bool abaRomaneioVisivel_;
    // Where boxes were moved and not moved back yet: the single document's destination, and each grid
    // note's (by ID_NOTA_FISCAL). Undo and the finished-transfer test go by these, not by what is typed
    // now, so a changed destination never leaves boxes behind or counts as transferred.
    double pedidoTransferido_ = 0;
    QHash<qint64, double> transferidosLinha_;
};

class TF_eDocCancelamento : public TCancelamentoEdoc {
    Q_OBJECT
public:
    explicit TF_eDocCancelamento(TConsoleEdoc* console);
    ~TF_eDocCancelamento() override;
    void B_SairClick(QObject* sender) override;

protected:
    void informa(bool confirmado) override;

private:
    TConsoleEdoc* console_;
};

class TF_eDocNFeCancelamento : public TCancelamentoEdoc {
    Q_OBJECT
public:
    TF_eDocNFeCancelamento(QWidget* AOwner, db::Query* Q_NFeSelecionada, db::Query* Q_ParametrosVendas,
                           bool pTabRomaneioVisible, std::function<void(QObject*)> pProcedure);
    ~TF_eDocNFeCancelamento() override;

    int vReimprime = 0;
    bool vCancelar = false;
    void informacoesCancelamento(QObject*) {}
    void B_SairClick(QObject* sender) override;

protected:
    void informa(bool confirmado) override;
};
