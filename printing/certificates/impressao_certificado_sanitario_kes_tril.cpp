// The Kestril plant's certificate: product lines sheet by sheet on the edible or the inedible form (chosen
// from the products of the selection), the observation after them, the empty lines struck through with
// asterisks, and every sheet closed by its header-and-totals area.
#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;

// One run for one of two forms. imprime() first fixes the form's capacity, first row and column
// shift, then prints items and observation; quebraSeCheia() and rodape() work from these members,
// so they must be set before any line is printed.
class Kestril {
  public:
    explicit Kestril(TF_CertificadoInspecao* j) : j_(j), p_(*j->RDprint1) {}

    void imprime() {
        const bool comestivel = verificaProdutos() == 1;
        comestivel_ = comestivel;
        // The edible form has rows 15 to 24, the inedible one rows 12 to 23.
        capacidade_ = comestivel ? 10 : 12;
        primeira_ = comestivel ? 15 : 12;
        // The edible form's number columns lie four to the left: weight at 72 instead of 76,
        // quantity at 92 instead of 96.
        desloca_ = comestivel ? -4 : 0;
        linha_ = primeira_;
        db::Query& r = *j_->Q_Relatorio;
        r.first();
        // Consignee and destination are taken from the first row now, because the query has moved
        // on by the time a sheet is closed.
        primeiroConsignatario_ = coluna(*j_, "CONSIGNATARIO");
        primeiroDestino_ = coluna(*j_, "DESTINO");
        if (!r.isEmpty()) carimbaLotesSelecao(*j_);
        while (!r.eof()) {
            quebraSeCheia();
            p_.ImpF(linha_, 4, coluna(*j_, "DESCRICAO"), kComp);
            p_.ImpF(linha_, 76 + desloca_, peso(colunaNumero(*j_, "PESO")), kComp);
            p_.ImpF(linha_, 96 + desloca_, quantidade(colunaNumero(*j_, "QUANTIDADE")), kComp);
            p_.ImpF(linha_, 113 + desloca_, coluna(*j_, "NATUREZA_VOLUME"), kComp);
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            r.next();
            ++linha_;
            // The window's fields are refreshed after each item and before
            // ajustarConsignatarioDestino(), which is handed the window and not these members.
            j_->Consignatario_Primeiro = primeiroConsignatario_;
            j_->Destino_Primeiro = primeiroDestino_;
            j_->Total_Formulario_Qtde = quantidade_;
            j_->Total_Formulario_Peso = peso_;
            ajustarConsignatarioDestino(j_);
        }
        // The three observation sources become one text, which is then cut by length alone.
        QString obs = observacaoUmaLinha(
            {j_->edObsGeral->text().trimmed(), j_->Memo1->text().trimmed(), j_->DBMemo1->text().trimmed()});
        while (!obs.isEmpty()) {
            quebraSeCheia();
            // The last piece is filled up with asterisks to the full width: 150 characters give
            // one line of 132 and one of 18 followed by 114 asterisks.
            p_.ImpF(linha_, 4, obs.left(132).leftJustified(132, QChar('*')), kComp);
            obs.remove(0, 132);
            ++linha_;
        }
        while (linha_ - primeira_ < capacidade_) p_.ImpF(linha_++, 4, ReplicaCaractere('*', 132), kComp);
        // The filling above has brought linha_ to the row after the area, which is where rodape()
        // expects it. On the edible form, seven items and two observation lines reach row 23, one
        // asterisk line takes row 24, and linha_ is 25.
        rodape();
    }

  private:
    void quebraSeCheia() {
        if (linha_ - primeira_ != capacidade_) return;
        // rodape() needs linha_ as the full area left it, so the row is reset after this call.
        // "CONTINUA..." then shares the first row of the closing area.
        rodape();
        p_.ImpF(linha_, 124, QStringLiteral("CONTINUA..."), kComp);
        linha_ = primeira_;
        p_.Novapagina();
        // Cleared once rodape() has printed them, so the totals are those of the sheet.
        quantidade_ = peso_ = 0;
    }

    // The sheet's header-and-totals area, from the row below the full product area.
    void rodape() {
        // Brings both forms to the same closing row: 15 + 10 is 25 on the edible form, and 12 + 12
        // is 24, plus one, on the other. The rows below are all counted from it.
        if (!comestivel_) ++linha_;
        const int L = linha_;
        const int d = desloca_;
        const TF_CertificadoInspecao& j = *j_;
        // Note numbers typed in the window go before those of the report.
        p_.ImpF(L, 22, textoOuColuna(j.edit_notas->text(), coluna(j, "NOTAS")), kComp);
        p_.ImpF(L, 55, j.edSerie->text(), kComp);
        p_.ImpF(L, 76 + d, peso(peso_), kComp);
        p_.ImpF(L, 96 + d, AlinhaDireita(db::formatFloat(",0.000", quantidade_), 9), kComp);
        p_.ImpF(L, 113 + d, j.edGrau1->text() + " " + j.edGrau2->text(), kComp);
        if (comestivel_) {
            p_.ImpF(L + 2, 33, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")), kComp);
            p_.ImpF(L + 3, 33, desdobramento(j, j.edtMarca, coluna(j, "MARCA")), kComp);
            QString origem;
            // The origin is the typed text when CheckBox2 is on, else the report's own column, and
            // with that empty the brand with its S.I.F. number.
            if (j.CheckBox2->isChecked())
                origem = j.edtEstabelecimentoOrigem->text();
            else if (!coluna(j, "ESTABELECIMENTO_ORIGEM").isEmpty())
                origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
            else
                origem = coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF");
            p_.ImpF(L + 4, 33, origem, kComp);
            p_.ImpF(L + 5, 33, "RODOVIARIO - " + coluna(j, "PLACA_VEICULO"), kComp);
        }
        p_.ImpF(L + 6, 33, horaLacre(j), kComp);
        p_.ImpF(L + 6, 89, coluna(j, "NUMERO_LACRE"), kComp);
        p_.ImpF(L + 2, 89, desdobramento(j, j.edtRemetente, coluna(j, "REMETENTE")), kComp);
        // Here a typed consignee wins even over "DIVERSOS"; without either, the first row's
        // consignee is printed on every sheet.
        const QString consignatario = !j.edit_consignatario->text().isEmpty() ? j.edit_consignatario->text()
                                      : j.ImprimeDiversos                     ? QStringLiteral("DIVERSOS")
                                                                              : primeiroConsignatario_;
        p_.ImpF(L + 3, 89, consignatario, kComp);
        // Closing and opening runs this query again for each sheet.
        j.Q_SIF->close();
        j.Q_SIF->open();
        p_.ImpF(L + 4, 89, desdobramento(j, j.edtEmbarcador, coluna(j, "EMBARCADOR")), kComp);
        p_.ImpF(L + 5, 89, destinoImpresso(j), kComp);
        const QDate hoje = db::serverToday();
        if (comestivel_) {
            p_.ImpF(L + 8, 71, vias(j.edVias->value()), kComp);
            p_.ImpF(L + 10, 62, AlinhaDireita(j.Q_Empresa->fieldByName("CIDADE").asString() + ",", 30), kComp);
        }
        // The date sits on the same row of both forms, but in different columns.
        p_.ImpF(L + 10, comestivel_ ? 94 : 75, hoje.toString("dd"), kNormal);
        p_.ImpF(L + 10, comestivel_ ? 107 : 103, MesExtenso(hoje.month()), kNormal);
        p_.ImpF(L + 10, comestivel_ ? 130 : 121, hoje.toString("yy"), kNormal);
    }

    TF_CertificadoInspecao* j_;
    report::TextPrinter& p_;
    bool comestivel_ = false;
    // The starting values are those of the inedible form; imprime() sets them anew for the form it
    // finds.
    int capacidade_ = 12, primeira_ = 12, desloca_ = 0, linha_ = 12;
    double quantidade_ = 0, peso_ = 0;
    QString primeiroConsignatario_, primeiroDestino_;
};

}  // namespace

void imprimirCertificadoKestril(TF_CertificadoInspecao** janela) { Kestril(*janela).imprime(); }
