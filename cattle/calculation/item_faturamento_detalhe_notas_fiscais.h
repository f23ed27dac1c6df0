#pragma once
// "Detalhes do Acerto - Notas Fiscais": the editor in which one note of a settlement is typed, a note of the
// rancher's company picked from the order's producer notes ("Terceiro"), its complement ("Terceiro
// Complemento") or the plant's own note ("Própria"), with the species lines a complement or own note carries.
// The note row is written in one transaction with what the database builds behind it (its incoming note and
// the Funrural spread over the settlement's notes); the checks a note must pass are run when it is posted.
#include <QString>
#include <QVariant>

#include "cattle/calculation/chave_acesso_acerto.h"
#include "cattle/calculation/notas_fiscais_acerto.h"
#include "framework/detail_grid5.h"

class TF_ItemFaturamentoDetalhe;
class TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento;

namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db

namespace ui {
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class GroupBox;
class Label;
class Panel;
class SpeedButton;
}  // namespace ui

class TF_ItemFaturamentoDetalheNotasFiscais : public TF_DetailGrid5 {
    Q_OBJECT
  public:
    // `chave`: the detail window's memory of the last key found authorised.
    TF_ItemFaturamentoDetalheNotasFiscais(TF_ItemFaturamentoDetalhe& janela, calculo::VerificacaoChaveAcesso& chave);
    ~TF_ItemFaturamentoDetalheNotasFiscais() override;

    // --- Queries ------------------------------------------------------------------------------------
    db::Query *Q_NotaAcerto, *Q_AcertoEspecieComplemento, *Q_documentoFiscal, *Q_NotaFiscal;
    db::DataSource *DS_NotaAcerto, *DS_AcertoEspecieComplemento, *DS_documentoFiscal;
    db::UpdateSql *UPD_NotaAcerto, *UpdateSQLAcertoEspecieComplemento;

    // --- Controls -----------------------------------------------------------------------------------
    ui::DBRadioGroup* cxDBRadioTipoNota;
    ui::Panel *PanelCategoria, *PanelCategoriaComplemento, *PanelChave, *PanelDatas, *PanelIcms, *PanelEspecies;
    ui::DBEdit *DBEditCategoria, *DBEditCategoriaComplemento, *DBEditNotaFiscal, *DBEditEspecie, *DBEditSerie,
        *DBEdit10ChaveAcesso, *DBEditAliquota, *DBEditBaseCalculo, *DBEditValor;
    ui::DBText *DBTextCategoria, *DBTextCategoriaComplemento;
    ui::SpeedButton *b_CategoriaEntrada, *btnCategoriaComplemento, *b_NumeroNota;
    ui::DBLookupComboBox* DBLookupComboBox1;
    ui::DBDateEdit *DataEmissao, *DataEntrada;
    ui::DBMemo* DBMemoObservacao;
    ui::GroupBox* GroupBoxEspecies;
    ui::DBGrid* cxGridEspecies;
    ui::Label *lblTotalQuantidade, *lblTotalValor;
    ui::SpeedButton *b_adicionaEspecie, *b_alteraEspecie, *b_excluiEspecie;

    TF_ItemFaturamentoDetalheNotasFiscaisEspecieComplemento* F_EspecieComplemento = nullptr;

    // --- Module state -------------------------------------------------------------------------------
    QString chaveNotaProdutor;     // key of the last picked producer note
    bool saindo = false;           // leaving through "&Sair"
    bool notaGravada = false;      // the row was written to receive species lines
    calculo::ControlesNotaAcerto controles;

    // --- Handlers -----------------------------------------------------------------------------------
    void FormShow() override;
    void FormCloseQuery(bool& canClose);
    void B_GravaClick() override;
    void B_SairClick();
    void cxDBRadioTipoNotaClick();
    void DBLookupComboBox1CloseUp();
    void b_NumeroNotaClick();
    void DBEdit10ChaveAcessoExit();
    QString chaveDigitada() const;
    void DBEditBaseCalculoEnter();
    void DBEditValorEnter();
    void DBEditCategoriaExit();
    void b_CategoriaEntradaClick();
    void DBEditCategoriaComplementoExit();
    void btnCategoriaComplementoClick();
    void b_adicionaEspecieClick();
    void b_alteraEspecieClick();
    void b_excluiEspecieClick();
    bool ConfereValorEspecies();

    // The category lookups: the list of active visible entry categories (with their complement flag), or of
    // complement categories; filtered to `categoria` and opened unless it is 0. The caller owns the query.
    db::Query* qPesquisaCategoriaEntrada(double categoria);
    db::Query* qPesquisaCategoriaComplemento(double categoria);

    // Sums of the species lines, as the grid's footer shows them.
    double somaQuantidade() const { return somaQuantidade_; }
    double somaValor() const { return somaValor_; }
    int indiceTipo() const;
    double idNota() const;
    TF_ItemFaturamentoDetalhe& janela() const { return janela_; }

  private:
    calculo::CamposNotaAcerto campos() const;
    void escreveCampos(const calculo::CamposNotaAcerto& n);
    void aplicaControles();
    void reabreEspecies();
    db::Query* consultaCategoria(double categoria, bool complemento);
    void descreveCategoria(bool complemento);
    void escolheCategoria(bool complemento);
    bool emEdicao() const;
    // Writes the note row and what the database builds behind it, in one transaction.
    void gravaNota();
    void Q_NotaAcertoBeforePost(db::Query& q);
    [[noreturn]] void recusa(const QString& mensagem, QWidget* foco = nullptr);

    TF_ItemFaturamentoDetalhe& janela_;
    calculo::VerificacaoChaveAcesso& chave_;
    double somaQuantidade_ = 0, somaValor_ = 0;
};

namespace calculo {
// "Inclui NF PJ / NFe" of the settlement detail window: the note editor on a new note of the settlement,
// bracketed by the state contributions; the notes grid reread on the note typed.
void IncluiNotaAcerto(TF_ItemFaturamentoDetalhe& janela);
}  // namespace calculo
