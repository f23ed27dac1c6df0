#pragma once
// "Instruções": collection instructions for several receivables at once. The user picks open titles,
// chooses an instruction with its complement (and, for a change of charging species, the new species and
// the bank account), gathers the instructions in a list and confirms it, which writes the rows. In return
// mode the sales-return wizard opens it on the titles of the returned order: the instruction comes from the
// company's parameters by kind of return, each complement from the return's totals, every row is linked to
// the return, and closing checks the instructed total of an integral return.
#include <QString>
#include <functional>

#include "finance/receivables/portas_vendas.h"
#include "framework/form.h"
#include "platform/db/params.h"
#include "platform/db/query.h"

class QRadioButton;
namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class CheckBox;
class ComboBox;
class DateEdit;
class DBGrid;
class DBLookupComboBox;
class Edit;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_Instrucao_Titulo_Detalhe;

// One bank account as the species change shows it.
class TContaCorrente {
  public:
    double sequencialContaCorrente = 0, numeroConta = 0, codigoBanco = 0;
    QString descricaoConta, nomeBanco, codigoAgencia, nomeAgencia;
    void carregaDados(double sequencial);
    void limpaDados();
    double getSequencialContaCorrente() const { return sequencialContaCorrente; }
};

// Rounds to cents the way the return complements do: the third decimal digit at 5 or more adds a cent,
// later digits never count.
double Truncar(double valor);

class TF_Instrucao_Titulo : public TF_Single_Form {
    Q_OBJECT
  public:
    explicit TF_Instrucao_Titulo(QWidget* owner = nullptr);
    ~TF_Instrucao_Titulo() override;
    // "Sair" tries to close once: a close the return's check refused keeps the window open without asking again.
    void B_SairClick(QObject* sender) override;

    bool devolucao = false;
    double valor_total = 0;
    TContaCorrente* contaCorrenteSelecionada = nullptr;
    QString sql_anterior_titulo, sql_apos_pesquisa;
    // The return being entered (return mode); the sales-return windows' state by default.
    std::function<vendas::DevolucaoEmCurso()> Devolucao = [] { return vendas::devolucaoEmCurso(); };

    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    ui::DBLookupComboBox* DBLookupComboBox1 = nullptr;
    ui::Edit *Edit_Instrucao = nullptr, *Edit_Especie = nullptr, *Edit_Local = nullptr, *Edit_Conta = nullptr;
    ui::SpeedButton *b_instrucao = nullptr, *b_especie = nullptr, *b_local = nullptr, *b_conta = nullptr;
    ui::Label *Lb_Instrucao = nullptr, *Lb_Especie = nullptr, *Lb_Local = nullptr, *Lb_Conta = nullptr,
              *Lb_Banco = nullptr, *Lb_Agencia = nullptr, *Lb_Mora = nullptr, *Lb_Multa = nullptr, *Lb_Total = nullptr;
    ui::Panel *pnlConta = nullptr, *pnlMoraMulta = nullptr;
    db::Query* Q_Titulo = nullptr;
    db::DataSource* DS_Titulo = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::ComboBox *ComboBox1 = nullptr, *ComboBox2 = nullptr;
    ui::Edit* Edit_Pesquisa = nullptr;
    QRadioButton *RadioMaiuscula = nullptr, *RadioMinuscula = nullptr, *RadioIdentico = nullptr;
    ui::CheckBox *CheckBox1 = nullptr, *CheckBox2 = nullptr;
    ui::ComboBox* ComboData = nullptr;
    ui::DateEdit *DataInicial = nullptr, *DataFinal = nullptr;
    ui::Edit* Edit_EspecieTitulo = nullptr;
    ui::SpeedButton* b_especie_titulo = nullptr;
    ui::SpeedButton *B_Pesquisa = nullptr, *b_seleciona = nullptr, *b_pesquisa_inclui = nullptr, *B_Adiciona = nullptr,
                    *B_Remove = nullptr, *B_Confirmar = nullptr;
    db::Query* Q_Lista = nullptr;
    db::UpdateSql* UPD_Lista = nullptr;
    db::DataSource* DS_Lista = nullptr;
    ui::DBGrid* DBGrid2 = nullptr;
    TF_Instrucao_Titulo_Detalhe* detalhe() const { return detalhe_; }

    void FormShow() override;
    void InstrucaoExit();
    void b_instrucaoClick();
    void EspecieExit();
    void b_especieClick();
    void ExibirMoraMulta();
    bool InstrucaoAlteraEspecie();
    void b_localClick();
    void b_especie_tituloClick();
    void ValidarEmpresaLocal();
    bool ValidarContaCorrente(bool pelaPesquisa);
    void B_PesquisaClick();
    void b_pesquisa_incluiClick();
    void b_selecionaClick();
    void B_AdicionaClick();
    void B_RemoveClick();
    void B_ConfirmarClick();
    // The check run when the window closes in return mode; false keeps it open.
    bool VerificaFechamento();

  private:
    struct Instrucao {
        bool achada = false;
        QString descricao, tipoComplemento, campoModificacao;
        int complemento = 0, permissao = 0;
    };
    Instrucao leInstrucao(const QVariant& codigo);
    void regrasComplemento(const Instrucao& i);
    void complementoDevolucao();
    void preencheLinha(const QVariant& data, const QVariant& complemento, const QVariant& observacao);
    void reconstroiTitulos();
    void atualizaTotal();
    void reselecionaInstrucao();
    QList<db::Bookmark> selecionadosNaOrdemDaGrade();
    void limpaRotulosConta();
    QString montaPesquisa(db::Params& valores);
    TF_Instrucao_Titulo_Detalhe* detalhe_ = nullptr;
    double codigoInstrucaoLimite_ = 0;
    db::Query* Q_Parametros_ = nullptr;
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;
