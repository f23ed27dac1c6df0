#pragma once
// Composition of the modality window's bank pages: every page repeats the same groups of controls (the
// payee, the favoured party's account, a slip entry with its field grid, a bill's bar code and blocks),
// each group under the names its page gives it. Used only by the modality window's page units.
#include <QBoxLayout>
#include <QString>
#include <QStringList>

namespace db {
class DataSource;
}
namespace ui {
class ComboBox;
class DBDateEdit;
class DBEdit;
class DBGrid;
class DBLookupComboBox;
class DBMemo;
class DBRadioGroup;
class DBText;
class Edit;
class Label;
class PageControl;
class Panel;
class RadioGroup;
class SpeedButton;
class TabSheet;
}  // namespace ui

namespace modalidade {

// The names of a slip sub-page's controls.
struct NomesBoleto {
    QString banco, pesquisaBanco, cadastroBanco, nomeBanco, tipo, pesquisaTipo, nomeTipo, layout, legenda,
        entrada, limpa, grade, valorGrade, led, legendaLed;
};
// The names of a bill sub-page's controls.
struct NomesConta {
    QString layout, codigo, bloco1, bloco2, bloco3, bloco4, vencimento, pagamento, valor, limpaCodigo,
        limpaBlocos, led, legendaLed;
};

// The names of a tax sub-page's panels; an empty name leaves the panel out. The edits inside take the
// page's suffix.
struct NomesTributo {
    QString sufixo, fgts, exercicio, lblExercicio, edtExercicio, parcela, receita, outras, ie, divida,
        tipoServico, radioServico, honorario, codigoPagamento, numReferencia, lblReferencia, edtReferencia,
        radioContribuinte;
    bool contribuinteT2 = false;
};

class Construtor {
  public:
    Construtor(QWidget* dono, db::DataSource* ds, db::DataSource* grade)
        : dono_(dono), ds_(ds), grade_(grade) {}

    ui::TabSheet* aba(ui::PageControl* pc, const QString& nome, const QString& legenda, QVBoxLayout** corpo);
    ui::PageControl* subPaginas(QBoxLayout* em, const QString& nome);
    ui::Panel* painel(QBoxLayout* em, const QString& nome, QHBoxLayout** linha);
    ui::DBEdit* edit(QBoxLayout* em, const QString& legenda, const QString& nome, const QString& campo,
                     int max = 0);
    ui::DBDateEdit* data(QBoxLayout* em, const QString& legenda, const QString& nome, const QString& campo);
    ui::DBMemo* memo(QBoxLayout* em, const QString& legenda, const QString& nome, const QString& campo);
    ui::DBText* texto(QBoxLayout* em, const QString& nome, const QString& campo);
    ui::Label* rotulo(QBoxLayout* em, const QString& nome, const QString& legenda);
    ui::SpeedButton* botao(QBoxLayout* em, const QString& nome, const QString& dica);
    ui::DBRadioGroup* radio(QBoxLayout* em, const QString& nome, const QString& legenda,
                            const QStringList& itens, const QStringList& valores, const QString& campo);
    ui::RadioGroup* layout(QBoxLayout* em, const QString& nome);
    ui::ComboBox* tipos(QBoxLayout* em, const QString& legenda, const QString& nome,
                        const QStringList& itens);
    ui::DBLookupComboBox* tiposLista(QBoxLayout* em, const QString& legenda, const QString& nome,
                                     db::DataSource* lista);
    // The payee: name panel and document panel (person type and CNPJ/CPF).
    void favorecido(QBoxLayout* em, const QString& painelNome, const QString& painelDocumento,
                    const QString& nome, const QString& pessoa, const QString& documento);
    // The favoured party's bank, branch and account: bank edit, lookup, bank name, branch, account, digits.
    void conta(QBoxLayout* em, const QString& banco, const QString& pesquisa, const QString& nomeBanco,
               const QString& agencia, const QString& conta, const QString& digitoAgencia,
               const QString& digitoConta);
    void boleto(QBoxLayout* em, const NomesBoleto& n);
    void contaComCodigo(QBoxLayout* em, const NomesConta& n);
    void tributo(QBoxLayout* em, const NomesTributo& n);
    // The vehicle-tax sub-page: contributor (list T1), revenue code, contributor id, exercise, RENAVAM (and the
    // new RENAVAM when `novoRenavam`), state, municipality, plate, contributor name; the instalment choice
    // (`parcela` empty: none) in the panel `painelParcela` (empty: directly on the page), with the DPVAT
    // item in front when `dpvat`.
    void ipva(QBoxLayout* em, const QString& sufixo, const QString& contribuinte, bool novoRenavam,
              const QString& painelParcela, const QString& parcela, bool dpvat);
    // Bradesco's list of kinds of a payment (FINALIDADE_DOC), also the PIX payment kind.
    ui::DBRadioGroup* finalidadesBradesco(QBoxLayout* em, const QString& nome);
    // The PIX controls: key type, key, QR code (empty: none), account type, kind of payment (empty: none).
    // `dadosBancarios` adds the fifth key type "Dados Bancários".
    void pix(QBoxLayout* em, const QString& tipo, const QString& chave, const QString& qrCode,
             const QString& conta, const QString& pagamento, bool dadosBancarios);

  private:
    QWidget* dono_;
    db::DataSource* ds_;
    db::DataSource* grade_;
};

}  // namespace modalidade
