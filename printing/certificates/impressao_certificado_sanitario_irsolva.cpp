// The Irsolva plant's certificate: a 44-line, 94-column page at 10 characters per inch, ten item lines a
// page from row 12, the observation in up to three lines, the plant's firm name printed as fixed text.
#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/db/settings.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
// Item rows 12 to 21; the closing block starts on row 24.
constexpr int kPrimeira = 12, kCapacidade = 10;

// The company's billing date, else today (also when the billing date cannot be read).
QDate dataFaturamento(const QVariant& empresa) {
    // An absent date and an invalid one are treated alike, and both fall back to the server's day.
    const std::optional<QDate> d = dataFaturamentoEmpresa(empresa);
    return d && d->isValid() ? *d : db::serverToday();
}

// One run on RDprint1: imprime() prints the lines and calls quebraSeCheia() before them, and
// bloco() fills the fixed fields of the page. No totals are kept, so a break has just the row to
// reset.
class Irsolva {
  public:
    explicit Irsolva(TF_CertificadoInspecao* j) : j_(j), p_(*j->RDprint1) {}

    void imprime() {
        // The page size and font are set before the first output, since all later positions refer
        // to this page.
        p_.TamanhoQteLinhas = 44;
        p_.TamanhoQteColunas = 94;
        p_.FonteTamanhoPadrao = report::Cpp::S10cpp;
        db::Query& r = *j_->Q_Relatorio;
        r.first();
        // The billing date belongs to the company of the first report row, so the query must have
        // been moved there first.
        emissao_ = j_->edit_data_emissao->dateValue() > 0 ? j_->edit_data_emissao->date()
                                                          : dataFaturamento(r.fieldByName("CODIGO_EMPRESA").value());
        // Trimming after the join removes the joining space when one of the two parts is empty, so
        // isEmpty() below really means no observation.
        const QString obs =
            (j_->Memo1->text() + " " + j_->Q_Pedidos->fieldByName("OBSERVACAO_CERTIFICADO").asString()).trimmed();
        remetente_ = textoOuColuna(j_->edit_remetente->text(), coluna(*j_, "REMETENTE"), true);
        consignatario_ = textoOuColuna(j_->edit_consignatario->text(), coluna(*j_, "CONSIGNATARIO"), true);
        while (!r.eof()) {
            quebraSeCheia();
            p_.ImpF(linha_, 4, coluna(*j_, "DESCRICAO").left(50), kComp);
            p_.Imp(linha_, 55, peso(colunaNumero(*j_, "PESO"), 10));
            p_.Imp(linha_, 66, quantidade(colunaNumero(*j_, "QUANTIDADE"), 7));
            p_.Imp(linha_, 78, coluna(*j_, "NATUREZA_VOLUME"));
            r.next();
            ultima_ = linha_++;
            ajustarConsignatarioDestino(j_);
        }
        // Ten items and no observation leave the page as it is. With an observation the full page
        // is broken first, and the new page gets no asterisks because linha_ is back on the first
        // row.
        if (!obs.isEmpty() || linha_ - kPrimeira < kCapacidade) {
            quebraSeCheia();
            if (linha_ != kPrimeira) p_.Imp(linha_++, 3, ReplicaCaractere('*', 90));
        }
        // Pieces of 86 characters, printed while the text is longer than the first number. A text
        // of 200 gives 86, 86 and 28 characters; one of exactly 172 stops after two lines.
        for (const auto& [limite, inicio] : {std::pair{1, 0}, {86, 86}, {172, 172}}) {
            if (obs.size() <= limite) break;
            quebraSeCheia();
            p_.Imp(linha_++, 4, removerQuebrasLinha(j_, obs.mid(inicio, 86).trimmed()));
        }
        bloco();
    }

  private:
    void quebraSeCheia() {
        if (linha_ - kPrimeira != kCapacidade) return;
        // Printed while the full page is still current; the new page gets its own block later.
        bloco();
        linha_ = kPrimeira;
        // The word goes on the row below the last item: after ten items ultima_ is 21, so it lands
        // on row 22, clear of the block.
        p_.Imp(ultima_ + 1, 4, QStringLiteral("CONTINUA..."));
        p_.Novapagina();
    }

    void bloco() {
        const TF_CertificadoInspecao& j = *j_;
        // The firm name comes from the settings each time a block is printed and serves both the
        // brand and the origin line.
        const QString firma = korva::setting(QStringLiteral("certificados/razaoSocialIrsolva")).toString();
        p_.Imp(24, 12, coluna(j, "NOTAS"));
        p_.Imp(24, 45, j.edSerie->text());
        p_.Imp(24, 75, j.edGrau1->text() + " " + j.edGrau2->text());
        p_.Imp(26, 18, remetente_);
        // The ImprimeDiversos flag goes before the consignee, even a typed one.
        p_.Imp(26, 56, j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : consignatario_);
        p_.Imp(27, 17, firma + " - SIF " + coluna(j, "SIF"));
        p_.Imp(28, 23, firma);
        p_.Imp(28, 56, j.Q_Empresa->fieldByName("NOME_EMPRESA").asString());
        p_.Imp(29, 18, coluna(j, "PLACA_VEICULO"));
        p_.Imp(29, 53, j.ImprimeDiversos ? QStringLiteral("DIVERSOS") : coluna(j, "DESTINO"));
        p_.Imp(30, 24, horaLacre(j));
        p_.Imp(31, 13, coluna(j, "NUMERO_LACRE"));
        // A copy count of zero leaves the field blank.
        if (j.edVias->value() > 0) p_.Imp(32, 55, j.edVias->text());
        p_.ImpF(34, 47, coluna(j, "PONTO_EMBARQUE").left(21), kComp);
        p_.Imp(34, 66, emissao_.toString("dd"));
        p_.Imp(34, 71, MesExtenso(emissao_.month()));
        p_.Imp(34, 89, emissao_.toString("yy"));
    }

    TF_CertificadoInspecao* j_;
    report::TextPrinter& p_;
    int linha_ = kPrimeira, ultima_ = 0;
    QString remetente_, consignatario_;
    QDate emissao_;
};

}  // namespace

void imprimirCertificadoIrsolva(TF_CertificadoInspecao** janela) { Irsolva(*janela).imprime(); }
