#include "cattle/settlement/nota_promissoria.h"

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "framework/preview.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/dbroutines/routines.h"

namespace {

db::Connection& conexao() { return db::defaultDatabase()->connection(); }

struct Empresa {
    QString razao, filial, endereco, cidade, cidadeUf, fax, cgc, inscricao;
};

Empresa leEmpresa(const QVariant& codigo) {
    const db::ResultSet rs = conexao().select(
        "SELECT RAZAO_SOCIAL, ENDERECO || ' ' || NUMERO, CIDADE || '-' || CEP, CIDADE, CIDADE || ' - ' || UF, TELEFONE, CGC,\n"
        "       INSCRICAO_ESTADUAL FROM KORVA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
        {{"E", codigo}});
    Empresa e;
    if (rs.rows.isEmpty()) return e;
    const auto& r = rs.rows[0];
    e.razao = r.value(0).toString();
    e.filial = r.value(1).toString();
    e.endereco = r.value(2).toString();
    e.cidade = r.value(3).toString();
    e.cidadeUf = r.value(4).toString();
    e.fax = r.value(5).toString();
    e.cgc = r.value(6).toString();
    e.inscricao = r.value(7).toString();
    return e;
}

QString valor(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

// One copy of a note in the half page starting at `topo`: a frame, the copy's caption and the lines.
void copia(report::Page& p, double topo, const QString& via, bool copiaMarcada, const QStringList& linhas,
           const QImage& logo) {
    using report::Item;
    p.add(Item::makeBox(QRectF(10, topo, 190, 135)));
    if (!logo.isNull()) p.add(Item::makeImage(QRectF(12, topo + 2, 30, 15), logo, false));
    report::FontSpec negrito;
    negrito.bold = true;
    p.add(Item::makeText(QRectF(150, topo + 2, 48, 6), via, negrito, report::Align::Right));
    if (copiaMarcada) p.add(Item::makeText(QRectF(150, topo + 8, 48, 6), "Cópia", negrito, report::Align::Right));
    double y = topo + 20;
    for (const QString& l : linhas) {
        report::Item t = Item::makeText(QRectF(14, y, 182, 6), l);
        t.wordWrap = true;
        p.add(t);
        y += 7;
    }
}

report::Document duasVias(const QStringList& linhas, const QString& titulo, bool comLogo) {
    report::Document d;
    d.title = titulo;
    report::Page& p = d.addPage(210, 297);
    QImage logo;
    if (comLogo)
        if (auto l = LogotipoEmpresa()) logo = *l;
    copia(p, 10, "1º Via", false, linhas, logo);
    copia(p, 152, "2º Via", true, linhas, logo);
    return d;
}

QString campo(db::Query& q, const char* nome) { return q.fieldByName(nome).asString().trimmed(); }

}  // namespace

QString DiaExtenso(int dia) {
    static const char* dias[] = {"Um",           "Dois",          "Três",         "Quatro",       "Cinco",
                                 "Seis",         "Sete",          "Oito",         "Nove",         "Dez",
                                 "Onze",         "Doze",          "Treze",        "Quatorze",     "Quinze",
                                 "Dezesseis",    "Dezessete",     "Dezoito",      "Dezenove",     "Vinte",
                                 "Vinte e Um",   "Vinte e Dois",  "Vinte e Três", "Vinte e Quatro", "Vinte e Cinco",
                                 "Vinte e Seis", "Vinte e Sete",  "Vinte e Oito", "Vinte e Nove", "Trinta",
                                 "Trinta e Um"};
    return dia >= 1 && dia <= 31 ? QString::fromUtf8(dias[dia - 1]) : QString();
}

QString ValorExtensoNotaPromissoria(double v) { return "(" + dbroutines::valorPorExtenso(v).toUpper() + ")"; }

QVariant EscolheEmitenteNotaPromissoria(QWidget* owner, const QVariant& tipoEntidade) {
    // The entity type is a number read from the registry, never user text.
    const QString sql = QString(
                            "SELECT DISTINCT E.CODIGO_ENTIDADE \"Entidade\", E.NOME \"Nome\", E.CPF_CNPJ\n"
                            "  FROM KORVA_VEN.ENTIDADE E, KORVA_VEN.RELACIONAMENTO_ENTIDADE R\n"
                            " WHERE R.ID_ENTIDADE = E.ID_ENTIDADE AND R.ID_TIPO_ENTIDADE = %1")
                            .arg(qint64(tipoEntidade.toDouble()));
    TF_PesquisaGlobal5 dlg(owner);
    return dlg.Open(sql, 1, 2, 3, pgWordSearch);
}

report::Document NotaPromissoria(db::Query& t, const QVariant& emitente, const QVariant& empresa) {
    const Empresa e = leEmpresa(empresa);
    const db::ResultSet em = conexao().select(
        "SELECT NOME, CPF_CNPJ, ENDERECO || ' ' || NUMERO FROM KORVA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :C",
        {{"C", emitente}});
    const QString nomeEmitente = em.rows.isEmpty() ? QString() : em.rows[0].value(0).toString();
    const QString cpfEmitente = em.rows.isEmpty() ? QString() : em.rows[0].value(1).toString();
    const QString endEmitente = em.rows.isEmpty() ? QString() : em.rows[0].value(2).toString();
    const double v = t.fieldByName("VALOR_TITULO").asFloat();
    const QStringList linhas = {
        "Nota Promissória  Não Negociável",
        "Vencimento " + campo(t, "Vencimento NP"),
        "R$ " + valor(v),
        "Aos " + DiaExtenso(campo(t, "Dia").toInt()) + " dia(s) do mes de " + campo(t, "Mes Ano Vencimento"),
        "pagarei por esta única via de NOTA PROMISSÓRIA a " + campo(t, "RAZAO_SOCIAL_FORNECEDOR") + " CNPJ/CPF Nº " +
            campo(t, "CGC_FORNECEDOR"),
        "ou à sua ordem, a quantia de " + ValorExtensoNotaPromissoria(v) + " em moeda corrente deste País.",
        "Pagável em " + e.cidade,
        "Emitente " + nomeEmitente,
        "CPF/CNPJ " + cpfEmitente,
        "Endereço " + endEmitente,
        e.cidade + ", " + campo(t, "Emissão NP")};
    return duasVias(linhas, "Nota Promissória", false);
}

report::Document NotaPromissoriaRural(db::Query& t, const QVariant& empresa, const QString& compraRef,
                                      const QString& quantidade) {
    const Empresa e = leEmpresa(empresa);
    const double v = t.fieldByName("VALOR_TITULO").asFloat();
    const QStringList linhas = {
        "Empresa: " + e.razao + "  Filial: " + e.filial,
        "Endereço " + e.endereco + "  Inscr. Est. " + e.inscricao + "  CNPJ " + e.cgc + "  Fone/Fax " + e.fax,
        "   Nota Promissória Rural ",
        "Vencimento " + campo(t, "Vencimento NP") + "   R$ " + valor(v),
        "Aos " + DiaExtenso(campo(t, "Dia").toInt()) + " dia(s) do mes de " + campo(t, "Mes Ano Vencimento"),
        "por esta NOTA PROMISSÓRIA RURAL, pagaremos à " + campo(t, "RAZAO_SOCIAL_FORNECEDOR") + " CNPJ/CPF Nº " +
            campo(t, "CGC_FORNECEDOR"),
        "ou à sua ordem na praça de " + e.cidadeUf + ", - a quantia de " + ValorExtensoNotaPromissoria(v),
        "pelo valor da compra que lhe fizemos de de " + compraRef + " conforme Nota(s) Fiscal(is)",
        "Fatura Nº (s) " + campo(t, "NOTA_ENTRADA") + "  " + quantidade,
        "Não tendo sido descontada ou colocada em cobrança em Banco, esta N.P.R. será liquidada em escritório "
        "na praça de sua emissão.",
        e.cidade + ", " + campo(t, "Emissão NP"),
        e.razao};
    return duasVias(linhas, "Nota Promissória Rural", true);
}

void PreviewDocumento(QWidget* owner, const report::Document& documento, const QString&) {
    TF_Preview p(owner);
    p.Execute(documento);
}
