// The Umbrel plant's transit guide on its continuous form: 14 item rows a sheet (rows 17 to 30), the
// observation text in the last rows of the first and of the last sheet, the rows left over crossed out with
// "x", and the same footer on every sheet.
//
// The observation rows are counted from the text that is printed: the text is built again from the last
// report row before the closing fill, and its rows are counted again from it, so every sheet of the fill
// uses up observation text and the guide ends. A text of more than eight rows takes eight rows a sheet and
// goes on on the next one.
#include <QDate>

#include "framework/korva.h"
#include "framework/rotinas.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "printing/certificates/certificado_inspecao.h"
#include "printing/certificates/rotinas_certificado.h"
#include "printing/guides/cursor_pagina.h"
#include "printing/guides/guia_compacta.h"
#include "printing/guides/layouts_guia.h"

namespace {

constexpr report::Styles kComp = report::Style::comp17;
constexpr int kPrimeira = 17, kCapacidade = 14, kLargura = 131, kMaisLinhas = 8;

// Blanks and control characters off both ends.
QString apara(const QString& s) {
    int i = 0, f = int(s.size());
    while (i < f && s[i].unicode() <= 32) ++i;
    while (f > i && s[f - 1].unicode() <= 32) --f;
    return s.mid(i, f - i);
}

class Umbrel {
  public:
    explicit Umbrel(TF_CertificadoInspecao& j) : j_(j), p_(*j.RDprint1), c_(p_, kPrimeira, kCapacidade, [this] { rodape(); }) {}

    void imprime() {
        p_.TamanhoQteLPP = report::Lpp::Oito;
        p_.TamanhoQteLinhas = 48;
        p_.TamanhoQteColunas = 136;
        p_.FonteTamanhoPadrao = report::Cpp::S17cpp;
        db::Query& r = *j_.Q_RelatorioCertificado;
        verificaProdutosPedido(r.fieldByName("SEQUENCIAL_PEDIDO").value());
        r.first();
        v_ = guia::valoresIniciais(j_, guia::Inicio::Completo);
        data_ = j_.edit_data_emissao->dateValue() > 0 ? j_.edit_data_emissao->date()
                                                       : r.fieldByName("DATA_EMISSAO").asDateTime().date();
        texto_ = observacao();
        const int linhas = linhasObservacao();
        carimbaLotesItem(j_, r.fieldByName("SEQUENCIAL_PEDIDO").value(), r.fieldByName("SEQUENCIAL_PRODUTO").value());
        int n = 0;
        while (!r.eof()) {
            ++n;
            c_.quebraSeCheia();
            p_.ImpF(c_.linha, 1, coluna(j_, "DESCRICAO"), kComp);
            p_.ImpF(c_.linha, 68, peso(colunaNumero(j_, "PESO")), kComp);
            p_.ImpF(c_.linha, 86, quantidade(colunaNumero(j_, "QUANTIDADE"), 10), kComp);
            p_.ImpF(c_.linha, 108, coluna(j_, "NATUREZA_VOLUME"), kComp);
            c_.soma(colunaNumero(j_, "QUANTIDADE"), colunaNumero(j_, "PESO"));
            r.next();
            ++c_.linha;
            ajustarConsignatarioDestino(&j_);
            if (!texto_.isEmpty() && linhas >= 1 && n == kCapacidade - linhas)
                for (c_.linha = kPrimeira + kCapacidade - linhas; c_.linha < c_.limite(); ++c_.linha) linhaObservacao();
        }
        if (n != kCapacidade - linhas) texto_ = observacao();
        const int ultimaRiscada = c_.limite() - 1 - linhasObservacao();
        while (!texto_.isEmpty() || c_.linha < c_.limite()) {
            c_.quebraSeCheia();
            if (c_.linha <= ultimaRiscada)
                p_.ImpF(c_.linha, 1, ReplicaCaractere('x', kLargura), kComp);
            else
                linhaObservacao();
            ++c_.linha;
        }
        rodape();
    }

  private:
    QString observacao() const {
        return apara(apara(j_.Memo1->text()) + " " + coluna(j_, "OBSERVACAO_CERTIFICADO"));
    }
    // Rows the observation text takes at the foot of the item area: one per 131 characters, eight at most.
    int linhasObservacao() const { return std::min(kMaisLinhas, int((texto_.size() + kLargura - 1) / kLargura)); }
    void linhaObservacao() {
        p_.ImpF(c_.linha, 1, removerQuebrasLinha(&j_, apara(texto_.left(kLargura))), kComp);
        texto_.remove(0, kLargura);
    }

    void rodape() {
        const auto imp = [&](int r, int col, const QString& t) { p_.ImpF(r, col, t, kComp); };
        const bool desdobra = j_.CheckBox2->isChecked();
        imp(33, 18, notas(j_));
        imp(33, 41, j_.edSerie->text());
        imp(33, 68, peso(c_.peso));
        imp(33, 86, quantidade(c_.quantidade, 10));
        if (j_.edGrau1->text() != "0") imp(33, 115, temperatura(j_));
        imp(36, 22, desdobramento(j_, j_.edtPontoEmbarque, coluna(j_, "PONTO_EMBARQUE")));
        imp(36, 83, desdobramento(j_, j_.edtRemetente, v_.remetente));
        imp(38, 22, desdobramento(j_, j_.edtMarca, coluna(j_, "MARCA")));
        imp(38, 83, guia::consignatarioBloco(j_, v_));
        QString origem = coluna(j_, "ESTABELECIMENTO_ORIGEM");
        if (origem.isEmpty())
            origem = "SIF - " + (!j_.EdtSIF->text().trimmed().isEmpty() ? j_.EdtSIF->text() : coluna(j_, "SIF"));
        imp(40, 32, desdobra ? j_.edtEstabelecimentoOrigem->text() : origem);
        imp(40, 83, desdobramento(j_, j_.edtEmbarcador, v_.embarcador));
        imp(42, 25, "ROD: " + coluna(j_, "PLACAS"));
        imp(42, 83, destinoImpresso(j_));
        if (const QString hora = horaLacre(j_); !hora.isEmpty()) imp(44, 42, hora);
        imp(44, 83, coluna(j_, "NUMERO_LACRE"));
        if (j_.edVias->value() > 0) imp(46, 81, vias(j_.edVias->value()));
        // Row 49 lies past the 48 lines of the sheet; the printer takes it.
        imp(49, 33, AlinhaDireita(j_.Q_Empresa->fieldByName("CIDADE").asString(), 30));
        imp(49, 73, data_.toString("dd"));
        imp(49, 83, MesExtenso(data_.month()));
        imp(49, 123, data_.toString("yyyy"));
    }

    TF_CertificadoInspecao& j_;
    report::TextPrinter& p_;
    guia::CursorPagina c_;
    guia::ValoresIniciais v_;
    QDate data_;
    QString texto_;
};

}  // namespace

void imprimirGuiaUmbrel(TF_CertificadoInspecao** janela) { Umbrel(**janela).imprime(); }
