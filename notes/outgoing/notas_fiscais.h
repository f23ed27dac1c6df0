#pragma once
// "Notas Fiscais": the outgoing-notes module's main window. Lists one company's outgoing notes (sale,
// stand-alone and return notes) of a period by situation, and is the owner of the note row that the note
// detail edits; opens a note's e-document console, correction letters, NF-e events and change history,
// and exports the marked notes' XML or auxiliary documents to a folder (several zipped together).
#include <functional>

#include "framework/entry_grid5.h"

class IImplementsEdoc;
class TF_NotasFiscaisDetalhe;

namespace db {
class DataSource;
class UpdateSql;
}  // namespace db
namespace ui {
class Button;
class CheckBox;
class DateEdit;
class DBLookupComboBox;
class GridView;
class MenuItem;
class SpeedButton;
}  // namespace ui

class TF_NotasFiscais : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_NotasFiscais(QWidget* owner = nullptr);
    ~TF_NotasFiscais() override;

    db::Query* Q_Observacoes = nullptr;
    db::DataSource* DS_Observacoes = nullptr;
    db::UpdateSql* Upd_Observacoes = nullptr;
    db::Query* Q_Empresa = nullptr;
    db::DataSource* DS_Empresa = nullptr;
    db::Query* Q_ParametrosNFe = nullptr;

    ui::DBLookupComboBox* Combo_Empresa = nullptr;
    ui::DateEdit *DataInicial = nullptr, *DataFinal = nullptr;
    ui::CheckBox *CkbEmEmissao = nullptr, *CkbEmitidas = nullptr, *CkbCanceladas = nullptr, *CkbDenegadas = nullptr;
    ui::SpeedButton *Btn_Edoc = nullptr, *btnCartaCorrecao = nullptr, *btnHistorico = nullptr, *btnEventos = nullptr,
                    *btnXML = nullptr, *btnDanfe = nullptr;
    ui::Button *btnSelecionarTodos = nullptr, *btnDesmarcarTodos = nullptr, *btnInverterSelecao = nullptr;
    ui::GridView* cxGridNotas = nullptr;
    ui::MenuItem *AtivarFiltrosDinamicos1 = nullptr, *DesativarFiltrosDinamicos1 = nullptr;

    // The e-document console of a company (criarTelaEdoc with carrier 0 unless a test installs another).
    static std::function<void(IImplementsEdoc*& console, double empresa)> CriaConsoleEdoc;

    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_LocalizaClick() override;
    void B_AlteraClick() override;
    void MainTableAfterOpen() override;
    void MainTableAfterPost() override;
    void MainTableBeforeOpen();
    void Btn_EdocClick();
    void btnCartaCorrecaoClick();
    void btnHistoricoClick();
    void btnEventosClick();
    void btnXMLClick() { ExportaDocumentosSelecionados(0); }
    void btnDanfeClick() { ExportaDocumentosSelecionados(1); }

    // 0 clear, 1 select, 2 invert the marks of the rows the grid shows.
    void MarcarNotas(int modo);
    int QuantidadeSelecionada() const;
    bool PossuiHistorico(double sequencial) const;
    // 0 XML, 1 DANFE (DANFCE for model 65, DACTE for a note with a CT-e).
    void ExportaDocumentosSelecionados(int tipo);
    void ConfiguraFiltrosDinamicos(bool ativa);

    // The company of the combo (the current row of Q_Empresa).
    int empresaSelecionada() const;
    // The note's editor, made the first time an action needs it: a list opened to search and read does not
    // build it.
    TF_NotasFiscaisDetalhe* detalhe();

    // The observation texts are stored up to these lengths.
    static constexpr int kObservacoes = 500, kObservacoesCorpo = 3900, kObservacoesAdicionais = 500;

private:
    // Sets a column that only the list shows (marks, correction-letter counts): the cached row changes but
    // is not marked for writing, so saving the detail writes the edited note alone.
    void defineColunaDeTela(const QString& campo, const QVariant& valor);
    QString marcaMostrada(int linha) const;
    TF_NotasFiscaisDetalhe* detalhe_ = nullptr;
};

extern TF_NotasFiscais* F_NotasFiscais;
