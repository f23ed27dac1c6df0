// The freight-bill page and the manifest report of the bill list.
#include "framework/korva.h"
#include "notes/freight/fretes_ctrc.h"
#include "notes/freight/manifesto_carga.h"
#include "platform/db/dates.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/text_printer.h"
#include "platform/ui/data_controls.h"

using report::Style;

namespace {

// The text comes in by value, so the caller's string stays as it was. Each CR and each LF becomes
// one blank, so a CRLF leaves two and the length does not change.
QString semQuebras(QString t) {
    t.replace('\r', ' ');
    t.replace('\n', ' ');
    return t;
}

// The trim drops any padding the format leaves, so the number starts exactly at the column it is
// printed at.
QString formata(const char* formato, const db::Field& f) { return db::formatFloat(formato, f.asFloat()).trimmed(); }

}  // namespace

// Builds the single line of remarks that ImprimeFrete slices: OBSERVACAO first, then the filled
// extras, then who answers for the insurance. The 390 characters are exactly what the page takes,
// 54 on the first line and 6 × 56 = 336 below it. The cut falls at the end, so a long OBSERVACAO
// pushes out the extras.
QString TF_Fretes_CTRC::TextoObservacao(db::Query& q) {
    QString texto = semQuebras(q.fieldByName("OBSERVACAO").asString());
    const struct {
        const char* rotulo;
        const char* coluna;
    } extras[] = {{" RNTRC ", "NUMERO_RNTRC"}, {" SEGURADORA ", "SEGURADORA"}, {" APOLICE ", "NUMERO_APOLICE"},
                  {" AVERBACAO ", "AVERBACAO"}};
    // A column holding only blanks adds neither label nor value. The labels carry their own blanks
    // on both sides, which keeps the pieces apart.
    for (const auto& e : extras) {
        const QString v = q.fieldByName(e.coluna).asString();
        if (!v.trimmed().isEmpty()) texto += e.rotulo + semQuebras(v);
    }
    if (!q.fieldByName("SEGURADORA").asString().trimmed().isEmpty()) {
        static const QStringList responsaveis = {"REMETENTE",    "EXPEDIDOR",    "RECEBEDOR",
                                                 "DESTINATARIO", "EMITENTE CTE", "TOMADOR DO SERVICO"};
        const db::Field& r = q.fieldByName("RESPONSAVEL_SEGURO");
        // Null counts as 0, REMETENTE. An index outside the list prints the label with no name
        // after it instead of reading past the list.
        const int i = r.isNull() ? 0 : int(r.asInteger());
        texto += " RESPONSAVEL SEGURO " + (i >= 0 && i < responsaveis.size() ? responsaveis[i] : QString());
    }
    return TextoEmUmaLinha(texto).trimmed().left(390);
}

// Prints the current row of Q_Fretes at fixed line and column positions, so the caller must have
// the query on the wanted bill.
void TF_Fretes_CTRC::ImprimeFrete() {
    report::TextPrinter& p = *RDprint1;
    db::Query& q = *Q_Fretes;
    auto campo = [&](const char* c) { return q.fieldByName(c).asString(); };
    p.Imp(3, 77, db::formatFloat("000000", q.fieldByName("NUMERO_CTRC").asFloat()));
    p.Imp(6, 79, campo("CODIGO_FRETE"));
    p.Imp(7, 57, CidadeEmpresa(*Q_Empresa, DBLookupComboBox1->keyValue()));
    const QString emissao = q.fieldByName("DATA_EMISSAO").asDateTime().toString("dd/MM/yyyy");
    // Day, month and year are cut by position from dd/MM/yyyy: 05/03/2024 gives 05, 03 and 2024.
    // Changing the format above moves these offsets.
    p.Imp(7, 74, emissao.mid(0, 2));
    p.Imp(7, 78, emissao.mid(3, 2));
    p.Imp(7, 81, emissao.mid(6, 4));
    // A rural property supplies its own data.
    auto propriedade = [&](const char* coluna) -> bool {
        // Sender and recipient share this one query, and prop reads whichever property was opened
        // last. The sender's lines must therefore be printed before the recipient's property is
        // opened.
        Q_PropriedadeRural->close();
        Q_PropriedadeRural->paramByName("Propriedade").setValue(q.fieldByName(coluna).value());
        Q_PropriedadeRural->open();
        return !Q_PropriedadeRural->isEmpty();
    };
    auto prop = [&](const char* c) { return Q_PropriedadeRural->fieldByName(c).asString(); };
    p.Imp(9, 13, campo("NOME_REMETENTE"));
    if (q.fieldByName("PROPRIEDADE_RURAL_REMETENTE").asInteger() == 1) {
        // A ticked sender whose property is not found gets blank lines; the recipient falls back
        // to the entity's data instead.
        const bool ok = propriedade("ID_PROPRIEDADE_REMETENTE");
        p.Imp(10, 13, ok ? prop("Propriedade") : QString());
        p.Imp(11, 13, ok ? prop("Cidade") : QString());
        p.Imp(11, 65, ok ? prop("UF") : QString());
        p.Imp(12, 13, ok ? prop("CPF") : QString());
        p.Imp(12, 61, ok ? prop("Inscricao") : QString());
    } else {
        p.Imp(10, 13, campo("END_REMETENTE"));
        p.Imp(11, 13, campo("CID_REMETENTE"));
        p.Imp(11, 65, campo("UF_REMETENTE"));
        p.Imp(12, 13, campo("CPF_CNPJ_REMETENTE"));
        p.Imp(12, 61, campo("RG_INSC_REMETENTE"));
    }
    p.Imp(14, 13, campo("NOME_DESTINATARIO"));
    // The && opens the property only when the tick is set, and the result is true only if a row
    // was found.
    const bool ruralDest = q.fieldByName("PROPRIEDADE_RURAL_DESTINATARIO").asInteger() == 1 &&
                           propriedade("ID_PROPRIEDADE_DESTINATARIO");
    // What was typed on the bill wins, then the property, then the entity. CPF and registration
    // below have no typed value and skip the first step.
    auto ou = [&](const char* digitado, const char* entidade, const char* daPropriedade) {
        const QString v = campo(digitado);
        if (!v.isEmpty()) return v;
        return ruralDest ? prop(daPropriedade) : campo(entidade);
    };
    p.Imp(15, 13, ou("ENDERECO_DESTINATARIO", "END_DESTIN", "Propriedade"));
    p.Imp(16, 13, ou("CIDADE_DESTINATARIO", "CID_DESTIN", "Cidade"));
    p.Imp(16, 65, ou("UF_DESTINATARIO", "UF_DESTIN", "UF"));
    p.Imp(17, 13, ruralDest ? prop("CPF") : campo("CPF_CNPJ_DESTINATARIO"));
    p.Imp(17, 61, ruralDest ? prop("Inscricao") : campo("RG_INSC_DESTINATARIO"));
    p.ImpF(19, 8, campo("NOME_CONSIGNATARIO").left(48), Style::comp17);
    p.ImpF(20, 8, campo("ENDERECO_CONSIGNATARIO").left(48), Style::comp17);
    p.ImpF(21, 8, campo("CIDADE_CONSIGNATARIO").left(48) + " - " + campo("UF_CONSIGNATARIO"), Style::comp17);
    // Only a stored 0 marks column 15; Null and every other value mark column 26.
    p.Imp(22, q.fieldByName("QUEMPAGA").asInteger() == 0 && !q.fieldByName("QUEMPAGA").isNull() ? 15 : 26, "X");
    QString consignatario;
    if (!campo("CPF_CNPJ_CONSIGNATARIO").isEmpty()) consignatario = "CNPJ:" + campo("CPF_CNPJ_CONSIGNATARIO");
    if (!campo("RG_INSC_CONSIGNATARIO").isEmpty()) consignatario += " I.E.:" + campo("RG_INSC_CONSIGNATARIO");
    p.ImpF(23, 18, consignatario, Style::comp17);
    p.Imp(23, 77, db::formatFloat("000000", q.fieldByName("NUMERO_CTRC").asFloat()));
    // The nature's box ends a blank before the volumes at column 20: a longer nature is printed compressed,
    // and cut to the box, so that it never runs under the volumes.
    const QString natureza = campo("DESCRICAO_NATUREZA");
    // Columns 5 to 18 hold the text and 19 stays blank before the volumes.
    constexpr int caixaNatureza = 14;
    if (natureza.size() <= caixaNatureza) {
        p.Imp(27, 5, natureza);
    } else {
        // The box's width in normal type divided by the compressed character width, rounded down
        // so that no partial character sticks out. With widths of 2.5 and 1.5 mm, 14 × 2.5 / 1.5 =
        // 23.3 gives 23 characters.
        const int cabem = int(caixaNatureza * report::characterWidthMm(p.FonteTamanhoPadrao, Style::normal) /
                              report::characterWidthMm(p.FonteTamanhoPadrao, Style::comp17));
        p.ImpF(27, 5, natureza.left(cabem), Style::comp17);
    }
    p.Imp(27, 20, formata("0", q.fieldByName("QTDE_VOLUMES")));
    p.Imp(27, 29, campo("ESPECIE"));
    p.Imp(27, 47, formata("0.00", q.fieldByName("PESO_FATURA")));
    p.Imp(27, 57, campo("M3_LITROS"));
    p.Imp(27, 62, formata("000000", q.fieldByName("NOTA_SAIDA_TRANSPORTADA")));
    p.ImpD(27, 83, formata("0.00", q.fieldByName("TOTAL_FATURA")));
    p.Imp(31, 5, campo("MARCA_VEICULO"));
    p.Imp(31, 25, campo("PLACA"));
    p.ImpD(31, 55, campo("CIDADE_PLACA"));
    p.ImpD(31, 79, campo("UF_PLACA"));
    p.ImpF(35, 5, formata("0.00", q.fieldByName("PESO_FRETE")), Style::comp17);
    p.Imp(35, 16, formata("0.00", q.fieldByName("VALOR_SUBTOTAL")));
    p.ImpF(35, 26, formata("0.00", q.fieldByName("VALOR_SEC_CAT")), Style::comp17);
    p.ImpF(35, 29, formata("0.00", q.fieldByName("VALOR_DESPESAS")), Style::comp17);
    p.ImpF(35, 32, formata("0.00", q.fieldByName("VALOR_PEDAGIO")), Style::comp17);
    p.ImpF(35, 35, formata("0.00", q.fieldByName("VALOR_OUTROS")), Style::comp17);
    p.Imp(35, 44, formata("0.00", q.fieldByName("VALOR_TOTAL")));
    // With a rate of zero the base, rate and ICMS positions all stay blank.
    if (q.fieldByName("ALIQUOTA").asFloat() > 0) {
        p.Imp(35, 59, formata("0.00", q.fieldByName("BASE_CALCULO")));
        p.Imp(35, 68, formata("0.0", q.fieldByName("ALIQUOTA")));
        p.Imp(35, 79, formata("0.00", q.fieldByName("VALOR_ICMS")));
    }
    p.Imp(38, 6, campo("CIDADE_COLETA"));
    p.Imp(38, 46, campo("CIDADE_ENTREGA"));
    const QString obs = TextoObservacao(q);
    // The line spacing is printer state: it is changed for the remarks alone and set back to Seis
    // after the loop.
    p.TamanhoQteLPP = report::Lpp::Oito;
    p.ImpF(40, 59, obs.mid(0, 54), Style::comp20);
    // The slices start at 54, 110 and so on up to 334, ending at 390 without gap or overlap. Past
    // the end of a short text mid gives an empty string, so the remaining lines print nothing.
    for (int i = 0; i < 6; ++i) p.ImpF(41 + i, 57, obs.mid(54 + i * 56, 56), Style::comp20);
    p.TamanhoQteLPP = report::Lpp::Seis;
}

// Reads its rows through Q_Relatorio by the key of the current bill, not from Q_Fretes itself, and
// prints on RDprint, where the bill uses RDprint1. The date is the server's, not the
// workstation's.
void TF_Fretes_CTRC::ImprimeManifesto() {
    Q_Relatorio->close();
    Q_Relatorio->paramByName("ID_FRETE_CTRC").setValue(Q_Fretes->fieldByName("ID_FRETE_CTRC").value());
    Q_Relatorio->open();
    ImprimePaginasManifesto(*RDprint, *Q_Relatorio, CidadeEmpresa(*Q_Empresa, DBLookupComboBox1->keyValue()),
                            db::serverToday());
}
