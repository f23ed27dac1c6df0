// The Wistrel plant's certificate: 22 item lines a sheet (an item's production and validity dates on a line
// of their own when asked for), the body observation in lines of 150 characters, the block at fixed rows.
#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr report::Styles kNormal = report::Style::normal;

// One object serves one print: the current row and the sheet totals live in it, so a second run on
// the same object would go on from where the first stopped.
class Wistrel {
  public:
    explicit Wistrel(TF_CertificadoInspecao* j) : j_(j), p_(*j->RDprint1) {}

    void imprime() {
        db::Query& r = *j_->Q_RelatorioCertificado;
        r.first();
        consignatario_ = textoOuColuna(j_->edit_consignatario->text(), coluna(*j_, "CONSIGNATARIO"), true);
        remetente_ = textoOuColuna(j_->edit_remetente->text(), coluna(*j_, "REMETENTE"), true);
        embarcador_ = textoOuColuna(j_->edit_embarcador->text(), coluna(*j_, "EMBARCADOR"), true);
        data_ = j_->edit_data_emissao->dateValue() > 0 ? j_->edit_data_emissao->date() : db::serverToday();
        const QString destino = coluna(*j_, "DESTINO");
        if (!r.isEmpty()) carimbaLotesSelecao(*j_);
        while (!r.eof()) {
            // The test is >= because an item can take two rows: one begun on row 36 puts its dates
            // on 37 and leaves linha_ at 38, and 38 - 15 = 23 steps over 22.
            if (linha_ - kPrimeira >= kCapacidade) {
                // The block goes out before the page turns and before the totals are cleared, so
                // it carries the weight of the sheet it closes.
                bloco();
                linha_ = kPrimeira;
                p_.ImpF(ultima_, kBase + 140, QStringLiteral("CONTINUA..."), kComp);
                p_.Novapagina();
                quantidade_ = peso_ = 0;
            }
            p_.ImpF(linha_, kBase + 12, coluna(*j_, "DESCRICAO"), kComp);
            p_.ImpF(linha_, kBase + 98, peso(colunaNumero(*j_, "PESO")), kComp);
            p_.ImpF(linha_, kBase + 118, quantidade(colunaNumero(*j_, "QUANTIDADE"), 12), kComp);
            p_.ImpF(linha_, kBase + 135, coluna(*j_, "NATUREZA_VOLUME"), kComp);
            // Without lot dates the column comes back empty, and then no second row is used even
            // with the box ticked.
            const QString validade = coluna(*j_, "producao_validade_produto").trimmed();
            if (j_->CheckBox1->isChecked() && !validade.isEmpty())
                p_.ImpF(++linha_, kBase + 12, validade.leftJustified(150, '*'), kComp);
            ultima_ = linha_;
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            r.next();
            ++linha_;
            // The running figures leave through the global window, which therefore has to be set
            // before printing; they are refreshed on every item before ajustarConsignatarioDestino
            // runs.
            F_CertificadoInspecao->Consignatario_Certificado = consignatario_;
            F_CertificadoInspecao->Destino_Certificado = destino;
            F_CertificadoInspecao->Total_Formulario_Qtde = quantidade_;
            F_CertificadoInspecao->Total_Formulario_Peso = peso_;
            ajustarConsignatarioDestino(j_);
        }
        QString obs = observacaoUmaLinha({j_->Memo1->text().trimmed()});
        // Each pass prints and removes 150 characters: a text of 320 takes three rows, of 150, 150
        // and 20 characters, the last one filled up with asterisks.
        while (!obs.isEmpty()) {
            if (linha_ - kPrimeira >= kCapacidade) {
                bloco();
                p_.ImpF(linha_, kBase + 140, QStringLiteral("CONTINUA..."), kComp);
                linha_ = kPrimeira;
                p_.Novapagina();
                quantidade_ = peso_ = 0;
            }
            p_.ImpF(linha_++, kBase + 12, obs.left(150).leftJustified(150, '*'), kComp);
            obs.remove(0, 150);
        }
        while (linha_ - kPrimeira < kCapacidade) p_.ImpF(linha_++, kBase + 12, ReplicaCaractere('*', 150), kComp);
        bloco();
    }

  private:
    // Lines start on rows 15 to 36, and 37 takes the dates of an item begun on 36; the block
    // starts at 38, so a larger capacity would run into it.
    static constexpr int kPrimeira = 15, kCapacidade = 22, kBase = -5;

    void bloco() {
        const TF_CertificadoInspecao& j = *j_;
        // Adds the same offset as the item lines, so column 25 here prints at 20; moving the whole
        // form sideways means changing kBase alone.
        auto imp = [&](int l, int c, const QString& t, report::Styles s = kComp) { p_.ImpF(l, kBase + c, t, s); };
        imp(38, 25, textoOuColuna(j.edit_notas->text(), coluna(j, "NOTAS")));
        imp(38, 83, j.edSerie->text());
        imp(38, 98, peso(peso_));
        imp(38, 135, j.edGrau1->text() + " " + j.edGrau2->text());
        imp(41, 34, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")));
        imp(41, 101, desdobramento(j, j.edtRemetente, remetente_));
        imp(42, 33, desdobramento(j, j.edtMarca, coluna(j, "MARCA")));
        // A typed consignee comes before DIVERSOS, and DIVERSOS before the name taken at the
        // start.
        imp(42, 103, !j.edit_consignatario->text().isEmpty() ? j.edit_consignatario->text()
                     : j.ImprimeDiversos                     ? QStringLiteral("DIVERSOS")
                                                             : consignatario_);
        // With the transfer box ticked the typed origin is used as it stands, even when empty;
        // otherwise this place is filled only under metodoC().
        if (j.CheckBox2->isChecked())
            imp(43, 40, j.edtEstabelecimentoOrigem->text());
        else if (metodoC()) {
            // Without an origin in the row the text is put together: MARCA "ABC" and SIF "12" give
            // "ABC - S.I.F 12".
            const QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
            imp(43, 40, !origem.isEmpty() ? origem : coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF"));
        }
        imp(43, 100, desdobramento(j, j.edtEmbarcador, embarcador_));
        imp(44, 33, coluna(j, "MEIO_TRANSPORTE"));
        imp(44, 98, destinoImpresso(j));
        imp(45, 48, horaLacre(j));
        imp(46, 30, coluna(j, "NUMERO_LACRE"));
        if (j.edVias->value() > 0) imp(47, 99, vias(j.edVias->value()));
        imp(51, 72, AlinhaDireita(coluna(j, "CIDADE"), 24), kNormal);
        imp(51, 120, data_.toString("dd"), kNormal);
        imp(51, 129, MesExtenso(data_.month()), kNormal);
        imp(51, 157, data_.toString("yyyy"), kNormal);
    }

    TF_CertificadoInspecao* j_;
    report::TextPrinter& p_;
    int linha_ = kPrimeira, ultima_ = 0;
    double quantidade_ = 0, peso_ = 0;
    QString consignatario_, remetente_, embarcador_;
    QDate data_;
};

}  // namespace

void imprimirCertificadoWistrel(TF_CertificadoInspecao** janela) { Wistrel(*janela).imprime(); }
