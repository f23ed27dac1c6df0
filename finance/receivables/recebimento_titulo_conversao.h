#pragma once
// "Detalhes Recebimento" of a conversion: the open titles of one client (the write-off window's work rows)
// are replaced by new titles of the same total, typically promissory notes. Destination titles are written
// one by one as the user saves them; confirming records the conversion with its origin and destination titles
// and settles the origin titles; cancelling deletes the destination titles written so far.
#include "framework/detail_grid2.h"
#include "framework/filter.h"

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBMemo;
class DBRadioGroup;
class DBText;
class Label;
class SpeedButton;
}  // namespace ui

class TF_Recebimento_Titulo_Conversao_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(QWidget* owner, db::DataSource* destino);
    int plano_contas_unificado = 0;
    ui::DBEdit *CODIGO_EMPRESA_LOCAL = nullptr, *CODIGO_EMPRESA = nullptr, *NUMERO_TITULO = nullptr,
               *CODIGO_EMPENHO = nullptr, *CODIGO_BANCO = nullptr, *CODIGO_ESPECIE = nullptr,
               *CODIGO_REPRESENTANTE = nullptr, *ID_ESPECIE_COBRANCA = nullptr, *VALOR = nullptr, *MULTA = nullptr,
               *MORA_DIARIA = nullptr, *DESCONTO = nullptr, *CODIGO_INDICE = nullptr, *DESPESAS = nullptr,
               *NUMERO_TITULO_BANCO = nullptr, *CODIGO_CLIENTE = nullptr;
    ui::DBText* DBT_Chave = nullptr;
    ui::DBRadioGroup* MovrenDBRadioGroup1 = nullptr;
    ui::DBDateEdit *MovrenDBDateTimeEdit1 = nullptr, *MovrenDBDateTimeEdit2 = nullptr,
                   *MovrenDBDateTimeEdit3 = nullptr, *DBDateEdit4 = nullptr;
    ui::DBMemo* OBSERVACAO = nullptr;
    ui::Label *Label_Cliente = nullptr, *Label_Empenho = nullptr, *Label_Empresa = nullptr, *Label_Banco = nullptr;
    ui::SpeedButton *b_Local = nullptr, *b_empresa = nullptr, *B_Especie = nullptr, *b_representante = nullptr,
                    *b_empenho = nullptr, *b_Especie_Cobranca = nullptr, *b_banco = nullptr, *b_indice = nullptr;
    void FormShow() override;
    void VencimentoOriginalExit();
    void LocalExit();
    void EmpresaExit();
    void EspecieExit();
    void AgenteExit();
    void EmpenhoExit();
    void EspecieCobrancaExit();
    void BancoExit();
    void MoedaExit();
};

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QWidget* owner = nullptr);
    ~TF_Recebimento_Titulo_Conversao() override;

    double valor_novo_titulo = 0;
    bool confirmado = false;

    ui::Label *lbCliente = nullptr, *lbTotalOrigem = nullptr, *lbTotalTitulo = nullptr;
    ui::DBGrid *DBGrid_Origem = nullptr, *DBGrid_Destino = nullptr;
    ui::SpeedButton *b_exclui_origem = nullptr, *b_adiciona = nullptr, *b_modifica = nullptr, *b_exclui = nullptr,
                    *B_Imprime = nullptr;
    db::Query *Q_Titulo_Destino = nullptr, *Q_Total = nullptr;
    db::UpdateSql* Upd_Titulo_Destino = nullptr;
    db::DataSource* DS_Titulo_Destino = nullptr;
    TF_Recebimento_Titulo_Conversao_Detalhe* detalhe = nullptr;

    void FormShow();
    void Total_Titulo();
    void ReabreTotal();
    void b_exclui_origemClick();
    void b_adicionaClick();
    void b_modificaClick();
    void b_excluiClick();
    void B_ImprimeClick();
    void B_OKClick() override;
    void B_CancelaClick() override;
    void Cancelar_Operacao();
    // What "Cancela" undoes: the window's own transaction and the rows of this operation.
    void Desfaz();

private:
    bool transacaoPropria = false;
    bool desfeita = false;  // undone since shown: closing does not undo again
    double totalDestino();
    void validaDestino(db::Query& q);
};

extern TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao;
