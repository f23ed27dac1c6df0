#pragma once
// The child editors of the outgoing note detail, reached through one small seam: each editor unit
// registers, per kind of row it edits, a maker that the detail calls once when it is created. The detail
// then opens that editor over its own item or tax-line query (AlteraRegistro, NovoRegistro, ExcluiRegistro
// of the record-editor base) and calls the hooks below while it is open.
#include <QString>
#include <functional>
#include <memory>

class TF_DetailGrid5;
class TF_NotasFiscaisDetalhe;
class QWidget;

namespace db {
class DataSource;
}

// The rows a child editor edits.
enum class EditorNotaSaida { Faturamento, Avulsa, Devolucao, Gado, Tributacao };

class IEditorNotaSaida {
public:
    virtual ~IEditorNotaSaida() = default;
    // The editor window; it saves with Grava on the query it was opened over.
    virtual TF_DetailGrid5& janela() = 0;
    // The IBS/CBS recalculation of the open item (the detail passes 0 and 0).
    virtual void prc_liberadoIBSCBS(db::DataSource* origem, int, int) { (void)origem; }
    // The DIEF ST operation choice for the operation, its local kind and the ST value.
    virtual void configurarDief(const QString& operacao, const QString& localOperacao, double valorImposto) {
        (void)operacao;
        (void)localOperacao;
        (void)valorImposto;
    }
    // Return items: the category's undue-debit reversal flag, set before the editor opens.
    virtual void setGeraEstornoDebitoIndevidoDevolucao(int valor) { (void)valor; }
    // Service items: the nature-of-operation edit (the focus of a refused nature), whether the ledger
    // account panel is shown, and the cost-object edit (the focus when the account needs a cost object).
    virtual QWidget* editNatureza() { return nullptr; }
    virtual bool painelContaVisivel() { return false; }
    virtual QWidget* editObjetoCusto() { return nullptr; }
};

using FabricaEditorNotaSaida = std::function<std::unique_ptr<IEditorNotaSaida>(TF_NotasFiscaisDetalhe& detalhe)>;

// Registers (or, with an empty maker, removes) the maker of one kind of editor. Details created afterwards
// use it.
void RegistraEditorNotaSaida(EditorNotaSaida tipo, FabricaEditorNotaSaida fabrica);
// The maker of a kind; empty when no editor unit registered one.
FabricaEditorNotaSaida FabricaEditor(EditorNotaSaida tipo);
