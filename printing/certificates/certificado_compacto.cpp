/*
 * Prints the rows of the report query as a certificate on a fixed form laid out by a
 * FormularioCompacto. Texts resolved on the first row are kept in members; then items, observation
 * and asterisk filler go down one item area with linha_ as their shared row cursor. When that area
 * is full, bloco closes the page with the page's own totals and a new page begins. One object
 * serves one printing, since imprime does not clear the totals at its start.
 */
#include "printing/certificates/certificado_compacto.h"

#include <QDate>

#include "framework/rotinas.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;

class Compacto {
  public:
    Compacto(TF_CertificadoInspecao* j, const FormularioCompacto& f) : j_(j), f_(f), p_(*j->RDprint1) {}

    void imprime() {
        verificaProdutos();
        linha_ = f_.primeiraLinha;
        db::Query& r = *j_->Q_RelatorioCertificado;
        r.first();
        // Resolved once, on the first row, because the cursor moves on while the items print and
        // every closing block needs the same names.
        consignatario_ = textoOuColuna(j_->edit_consignatario->text(), coluna(*j_, "CONSIGNATARIO"), true);
        if (f_.larguraConsignatario > 0) consignatario_ = consignatario_.left(f_.larguraConsignatario);
        remetente_ = textoOuColuna(j_->edit_remetente->text(), coluna(*j_, "REMETENTE"), true);
        embarcador_ = textoOuColuna(j_->edit_embarcador->text(), coluna(*j_, "EMBARCADOR"), true);
        data_ = j_->edit_data_emissao->dateValue() > 0 ? j_->edit_data_emissao->date() : db::serverToday();
        destino_ = coluna(*j_, "DESTINO");
        if (!r.isEmpty()) carimbaLotesSelecao(*j_);
        while (!r.eof()) {
            // Tested before the item and not after it, so that a page filled exactly by the last
            // item brings no empty continuation page.
            quebraSeCheia();
            p_.ImpF(linha_, f_.colDescricao, coluna(*j_, "DESCRICAO"), kComp);
            p_.ImpF(linha_, f_.colPeso, peso(colunaNumero(*j_, "PESO")), kComp);
            p_.ImpF(linha_, f_.colQuantidade, quantidade(colunaNumero(*j_, "QUANTIDADE")), kComp);
            p_.ImpF(linha_, f_.colNatureza, coluna(*j_, "NATUREZA_VOLUME"), kComp);
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            r.next();
            ++linha_;
            // Refreshed on each row, before the call below; the totals are those of the current
            // page, with the row just printed.
            j_->Consignatario_Certificado = consignatario_;
            j_->Destino_Certificado = destino_;
            j_->Total_Formulario_Qtde = quantidade_;
            j_->Total_Formulario_Peso = peso_;
            ajustarConsignatarioDestino(j_);
        }
        QString obs = observacaoUmaLinha({j_->edObsGeral->text().trimmed(), " ", j_->Memo1->text().trimmed(), " ",
                                          j_->DBMemo1->text().trimmed()});
        while (!obs.isEmpty()) {
            quebraSeCheia();
            // With a width of 10, a text of 13 characters gives one full line and then its last
            // three characters followed by seven asterisks. The width must be positive, as the
            // loop ends only because each pass removes that many characters.
            p_.ImpF(linha_++, f_.colObservacao, obs.left(f_.larguraObservacao).leftJustified(f_.larguraObservacao, '*'),
                    kComp);
            obs.remove(0, f_.larguraObservacao);
        }
        while (linha_ - f_.primeiraLinha < f_.capacidade)
            p_.ImpF(linha_++, f_.colObservacao, ReplicaCaractere('*', f_.larguraObservacao), kComp);
        bloco();
    }

  private:
    // The equality test relies on linha_ moving one row between calls. bloco has to come before
    // the resets, since it reads both linha_ and the page totals. It leaves linha_ one row below
    // its first line, where CONTINUA... goes: with first row 10, capacity 12 and an advance of 2,
    // the block starts on row 24 and the word lands on row 25.
    void quebraSeCheia() {
        if (linha_ - f_.primeiraLinha != f_.capacidade) return;
        bloco();
        p_.ImpF(linha_, 125, QStringLiteral("CONTINUA..."), kComp);
        linha_ = f_.primeiraLinha;
        p_.Novapagina();
        quantidade_ = peso_ = 0;
    }

    void bloco() {
        const TF_CertificadoInspecao& j = *j_;
        linha_ += f_.avancoBloco;
        // The row just below the item area, from which the other lines are counted. Items or
        // asterisks have filled the area before each call, so R is the same on every page.
        const int R = linha_ - f_.avancoBloco;
        p_.ImpF(linha_, f_.colNotas, textoOuColuna(j.edit_notas->text(), coluna(j, "NOTAS")), kComp);
        p_.ImpF(linha_, f_.colSerie, j.edSerie->text(), kComp);
        p_.ImpF(linha_, f_.colPesoTotal, peso(peso_), kComp);
        p_.ImpF(linha_, f_.colQuantidadeTotal, AlinhaDireita(db::formatFloat(",0.000", quantidade_), 9), kComp);
        p_.ImpF(linha_, f_.colGraus, j.edGrau1->text() + " " + j.edGrau2->text(), kComp);
        ++linha_;
        p_.ImpF(R + f_.linhaPonto, f_.colPonto, desdobramento(j, j.edtPontoEmbarque, coluna(j, "PONTO_EMBARQUE")), kComp);
        p_.ImpF(R + f_.linhaPonto, f_.colRemetente, desdobramento(j, j.edtRemetente, remetente_), kComp);
        p_.ImpF(R + f_.linhaMarca, f_.colMarca, desdobramento(j, j.edtMarca, coluna(j, "MARCA")), kComp);
        // A typed consignee wins over DIVERSOS and is printed uncut; larguraConsignatario shortens
        // only consignatario_.
        const QString consignatario = !j.edit_consignatario->text().isEmpty() ? j.edit_consignatario->text()
                                      : j.ImprimeDiversos                     ? QStringLiteral("DIVERSOS")
                                                                              : consignatario_;
        p_.ImpF(R + f_.linhaMarca, f_.colConsignatario, consignatario, kComp);
        // The typed origin applies only with the box checked. Otherwise an empty column is
        // replaced by brand and number: MARCA "ABC" with SIF "12" gives "ABC - S.I.F 12".
        QString origem = coluna(j, "ESTABELECIMENTO_ORIGEM");
        if (j.CheckBox2->isChecked())
            origem = j.edtEstabelecimentoOrigem->text();
        else if (origem.isEmpty())
            origem = coluna(j, "MARCA") + " - S.I.F " + coluna(j, "SIF");
        p_.ImpF(R + f_.linhaOrigem, f_.colOrigem, origem, kComp);
        p_.ImpF(R + f_.linhaOrigem, f_.colEmbarcador, desdobramento(j, j.edtEmbarcador, embarcador_), kComp);
        p_.ImpF(R + f_.linhaTransporte, f_.colTransporte, "RODOVIARIO - " + coluna(j, "PLACA_VEICULO"), kComp);
        p_.ImpF(R + f_.linhaTransporte, f_.colDestino, destinoImpresso(j), kComp);
        p_.ImpF(R + f_.linhaLacre, f_.colHora, horaLacre(j), kComp);
        p_.ImpF(R + f_.linhaLacre, f_.colLacre, coluna(j, "NUMERO_LACRE"), kComp);
        if (j.edVias->value() > 0) p_.ImpF(R + f_.linhaVias, f_.colVias, vias(j.edVias->value()), kComp);
        p_.ImpF(R + f_.linhaData, f_.colDia, data_.toString("dd"), report::Style::normal);
        p_.ImpF(R + f_.linhaData, f_.colMes, MesExtenso(data_.month()), report::Style::normal);
        p_.ImpF(R + f_.linhaData, f_.colAno, data_.toString("yy"), report::Style::normal);
    }

    TF_CertificadoInspecao* j_;
    // Held by reference, so the form must outlive this object.
    const FormularioCompacto& f_;
    report::TextPrinter& p_;
    int linha_ = 0;
    double quantidade_ = 0, peso_ = 0;
    QString consignatario_, remetente_, embarcador_, destino_;
    QDate data_;
};

}  // namespace

void imprimirCertificadoCompacto(TF_CertificadoInspecao* janela, const FormularioCompacto& f) {
    Compacto(janela, f).imprime();
}
