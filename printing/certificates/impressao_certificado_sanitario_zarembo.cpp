// The Zarembo plant's certificate: ten item lines a sheet, the body observation in up to three lines, and
// the plant's shared header-and-totals block on every sheet.
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "framework/rotinas.h"
#include "printing/certificates/janela_certificado.h"
#include "printing/certificates/layouts_certificado.h"
#include "printing/certificates/rotinas_certificado.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;

class Zarembo {
  public:
    explicit Zarembo(TF_CertificadoInspecao* j) : j_(j), p_(*j->RDprint1) {}

    void imprime() {
        // Under metodoC() the item lines move ten columns to the left: the description goes from
        // column 20 to 10.
        base_ = metodoC() ? -10 : 0;
        db::Query& r = *j_->Q_RelatorioCertificado;
        r.first();
        const QString consignatario = coluna(*j_, "CONSIGNATARIO");
        const QString destino = coluna(*j_, "DESTINO");
        if (!r.isEmpty()) carimbaLotesSelecao(*j_);
        while (!r.eof()) {
            // Checked before a line is printed and not after it, so a sheet that is exactly full
            // at the end does not open an empty one.
            quebraSeCheia();
            p_.ImpF(linha_, base_ + 20, coluna(*j_, "DESCRICAO"), kComp);
            p_.ImpF(linha_, base_ + 98, peso(colunaNumero(*j_, "PESO")), kComp);
            p_.ImpF(linha_, base_ + 117, quantidade(colunaNumero(*j_, "QUANTIDADE"), 12), kComp);
            p_.ImpF(linha_, base_ + 137, coluna(*j_, "NATUREZA_VOLUME"), kComp);
            ++itens_;
            quantidade_ += colunaNumero(*j_, "QUANTIDADE");
            peso_ += colunaNumero(*j_, "PESO");
            r.next();
            ultima_ = linha_++;
            // The running values go to the module's window, the rule runs on the argument: the same window.
            F_CertificadoInspecao->Consignatario_Certificado = consignatario;
            F_CertificadoInspecao->Destino_Certificado = destino;
            F_CertificadoInspecao->Total_Formulario_Qtde = quantidade_;
            F_CertificadoInspecao->Total_Formulario_Peso = peso_;
            ajustarConsignatarioDestino(j_);
        }
        // The item count runs across sheets and is not cleared with the totals, so the mark
        // appears whenever the print had ten items or more.
        if (itens_ >= 10) p_.ImpF(ultima_, base_ + 140, QStringLiteral("FINALIZADO   "), kComp);
        // The row of asterisks closes the items when a row is free or an observation follows; on a
        // sheet just opened it is left out.
        if (!j_->Memo1->lines().isEmpty() || linha_ - kPrimeira < kCapacidade) {
            quebraSeCheia();
            if (linha_ != kPrimeira) p_.ImpF(linha_++, base_ + 15, ReplicaCaractere('*', 89), report::Style::normal);
        }
        const QString memo = j_->Memo1->text();
        const int L = int(memo.trimmed().size());
        // Each pair holds the length to exceed and the start of the slice: 200 characters pass 1
        // and 126 but not 253, so two lines print, from 0 and from 126.
        for (const auto& [limite, inicio] : {std::pair{1, 0}, {126, 126}, {253, 252}}) {
            if (L <= limite) break;
            quebraSeCheia();
            p_.ImpF(linha_++, base_ + 15, removerQuebrasLinha(j_, memo.mid(inicio, 126).trimmed()), kComp);
        }
        imprimirBlocoCertificadoZarembo(j_);
    }

  private:
    static constexpr int kPrimeira = 12, kCapacidade = 10;

    void quebraSeCheia() {
        // Equality is enough because linha_ grows by one between checks; a step that used two rows
        // at once would need a wider test.
        if (linha_ - kPrimeira != kCapacidade) return;
        // The block is handed only the window, so the totals can reach it only through the fields
        // written after each item, not through the members cleared below.
        imprimirBlocoCertificadoZarembo(j_);
        linha_ = kPrimeira;
        p_.ImpF(ultima_, base_ + 140, QStringLiteral("CONTINUA..."), kComp);
        p_.Novapagina();
        quantidade_ = peso_ = 0;
    }

    TF_CertificadoInspecao* j_;
    report::TextPrinter& p_;
    int base_ = 0, linha_ = kPrimeira, ultima_ = 0, itens_ = 0;
    double quantidade_ = 0, peso_ = 0;
};

}  // namespace

void imprimirCertificadoZarembo(TF_CertificadoInspecao** janela) { Zarembo(*janela).imprime(); }
