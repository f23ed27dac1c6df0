#pragma once
// The rules of the settlement's note editor ("Detalhes do Acerto - Notas Fiscais"): what the note's kind
// ('J' the rancher's company, 'C' its complement, 'P' the plant's own note) and its document model do to
// the row and to the editor's controls, the reading of a typed key, the checks before saving and closing,
// and the species lines of a complement or own note. The window binds these to its controls.
#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
}

namespace calculo {

// The note row's fields the editor sets.
struct CamposNotaAcerto {
    QString tipoNota = QStringLiteral("J");
    int complemento = 0;
    int modelo = 4;
    QString especie, serie, numeroNota, chaveAcesso;
    double valor = 0, baseIcms = 0, aliquotaIcms = 0;
    QDate dataEmissao, dataEntrada;
    QVariant categoriaComplemento;
};

// What the editor shows and lets the user type.
struct ControlesNotaAcerto {
    bool valoresSomenteLeitura = false;  // number, series, rate, base and total
    bool botaoNotaProdutor = false;
    bool gradeEspecies = false;
    bool categoriaPropria = false;
    bool categoriaComplemento = false;
    bool painelIcms = true;
    bool datas = false;
    bool chaveVisivel = false;
    bool chaveHabilitada = false;
    bool especieHabilitada = false;
    bool numeroSerieChaveHabilitados = true;
    bool modeloHabilitado = false;
    QString tituloGrade;
};

// What the settlement window hands the editor.
struct ContextoNotaAcerto {
    QDate dataEmissao, dataEntrada;
    QVariant categoriaComplemento;  // the parameter CATEGORIA_COMPLEMENTO
    // The next own incoming note: kind, series, number.
    std::function<void(QString& especie, QString& serie, QString& numero)> proximoNumero;
};

QString tipoNotaDoIndice(int indice);
int indiceDoTipoNota(const QString& tipo);

// The kind chosen (0 'J', 1 'C', 2 'P'): sets the row and returns the controls. Runs the model rules for a
// complement. `emEdicao` is whether the row is being edited or inserted (the default complement category is
// only taken then).
ControlesNotaAcerto aplicaTipoNota(CamposNotaAcerto& n, int indice, const ContextoNotaAcerto& ctx, bool emEdicao);

// The model chosen, for kinds 'J' and 'C' only: 5 shows and enables the key (a 'J' note takes the key of its
// picked producer note) and gives "NFe"; 6 clears and hides the key and gives "NF"; any other "NFP".
void aplicaModelo(CamposNotaAcerto& n, ControlesNotaAcerto& c, int indice, const QString& chaveNotaProdutor);

// A typed key: empty when accepted (model 5, series, number and "NFe" taken from it), else the message of
// the digit test (the row is left as it was). A blank key is accepted untouched.
QString aplicaChaveDigitada(CamposNotaAcerto& n, const QString& chave);

// The species lines must add up to the note's value for a complement or own note with a value; empty when
// they do, else the warning naming the grid.
QString confereValorEspeciesNota(const CamposNotaAcerto& n, bool temLinhas, double somaEspecies,
                                 const QString& tituloGrade);

// Before saving: the species check, then, for a complement, the entry date not before the emission date.
// Empty when it may be saved.
QString recusaGravacaoNota(const CamposNotaAcerto& n, bool temLinhas, double somaEspecies, const QString& tituloGrade);

// The producer note picked for the row takes the model, key and kind the user settled on.
void atualizaNotafiscalProdutor(db::Connection& c, double idNotaFiscalProdutor, double modeloDocumento,
                                const QString& chaveAcesso, const QString& especie);

// --- Species lines -------------------------------------------------------------------------------------

// The line's total: quantity × unit value, or the unit value itself when the quantity is 0 (the label then
// reads "Valor" instead of "Valor Unitário").
struct TotalEspecie {
    double valorTotal = 0;
    QString rotuloValorUnitario;
};
TotalEspecie calculaValorTotalEspecie(double quantidade, double valorUnitario);

// A line needs a quantity unless its note's category is a complement category or the note is a 'C' note;
// empty when accepted, else the warning.
QString validaQuantidadeEspecie(bool categoriaComplemento, double quantidade, const QString& tipoNota);

}  // namespace calculo

namespace calculo {

// The e-document situation of a settlement note's incoming note as the notes grid shows it: "Digitação",
// "Autorizada", "Cancelada", "Denegada", else "Processamento"; empty when it has no e-document yet.
QString situacaoNotaAcerto(db::Connection& c, double idAcertoNotaFiscal);

// Removes a note of the settlement: refused (Recusa) when its note is authorised or cancelled, or when it is
// the rancher's note while a complement or own note lives; otherwise the payment lines pointing at its
// incoming note's payables, those payables and the note link go in one transaction.
void excluiNotaAcerto(db::Connection& c, double idAcertoNotaFiscal);
// The incoming note has at least one payable.
bool notaPossuiTitulos(db::Connection& c, const QVariant& sequencialNotaEntrada);
// Deletes the note's payables and the payment-form lines that point to them (the caller's transaction).
void excluiTitulosNotaEntrada(db::Connection& c, const QVariant& sequencialNotaEntrada);

}  // namespace calculo
