#include "finance/modalities/rel_divergencia_homologacao.h"

#include "framework/korva.h"
#include "framework/preview.h"
#include "platform/db/query.h"

report::Document TF_Rel_DivergenciaHomologacao::Documento() {
    db::Query q;
    q.setSql(QStringLiteral(
        "SELECT CC.NUMERO_CONTA || '-' || CC.DIGITO || '-' || CC.NOME CONTA, E.ID_ESPECIE_COBRANCA, "
        "E.DESCRICAO ESPECIE,\n"
        "       D.SEQUENCIAL_TITULO_RECEBER, '[' || LPAD(EM.CODIGO_EMPRESA, 2, '0') || '] ' || "
        "EM.RAZAO_SOCIAL EMPRESA,\n"
        "       B.CODIGO_BANCO || ' - ' || B.NOME BANCO, A.CODIGO_AGENCIA || ' - ' || A.NOME AGENCIA,\n"
        "       D.CAMPO_ALTERADO, D.VALOR_ANTIGO, D.VALOR_NOVO\n"
        "  FROM korva_fin.divergencia_homologacao_boleto D\n"
        "  JOIN korva_fin.conta_corrente CC ON CC.SEQUENCIAL_CONTA_CORRENTE = D.SEQUENCIAL_CONTA_CORRENTE\n"
        "  JOIN korva_fin.titulo_receber TR ON TR.SEQUENCIAL_TITULO_RECEBER = D.SEQUENCIAL_TITULO_RECEBER\n"
        "  JOIN korva_fis.empresa EM ON EM.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  JOIN korva_fin.especie_cobranca E ON E.ID_ESPECIE_COBRANCA = D.ID_ESPECIE_COBRANCA\n"
        "  JOIN korva_fin.agencia A ON A.ID_AGENCIA = CC.ID_AGENCIA\n"
        "  JOIN korva_fin.banco B ON B.CODIGO_BANCO = A.CODIGO_BANCO\n"
        " ORDER BY D.CAMPO_ALTERADO"));
    q.open();
    report::Document doc;
    doc.title = QStringLiteral("Divergências Homologação Boleto");
    report::FontSpec normal;
    normal.sizePt = 7;
    report::FontSpec titulo = normal;
    titulo.sizePt = 12;
    titulo.bold = true;
    report::Page* p = nullptr;
    double y = 0;
    auto novaPagina = [&]() {
        p = &doc.addPage(297, 210);
        p->add(report::Item::makeText(QRectF(10, 8, 200, 7),
                                      QStringLiteral("Divergências Homologação Boleto"), titulo));
        report::Item usuario =
            report::Item::makeText(QRectF(220, 8, 67, 5), QStringLiteral("Usuário: ") + UsuarioBanco(),
                                   normal, report::Align::Right);
        usuario.name = QStringLiteral("Usuario");
        p->add(usuario);
        y = 22;
    };
    novaPagina();
    for (q.first(); !q.eof(); q.next()) {
        if (y > 195) novaPagina();
        const QStringList colunas = {
            q.fieldByName("CONTA").asString(),
            q.fieldByName("ID_ESPECIE_COBRANCA").asString() + " - " + q.fieldByName("ESPECIE").asString(),
            q.fieldByName("SEQUENCIAL_TITULO_RECEBER").asString(),
            q.fieldByName("EMPRESA").asString(),
            q.fieldByName("BANCO").asString(),
            q.fieldByName("AGENCIA").asString(),
            q.fieldByName("CAMPO_ALTERADO").asString(),
            q.fieldByName("VALOR_ANTIGO").asString(),
            q.fieldByName("VALOR_NOVO").asString()};
        const double larguras[] = {35, 30, 18, 40, 30, 30, 40, 27, 27};
        double x = 10;
        for (int i = 0; i < colunas.size(); ++i) {
            report::Item t = report::Item::makeText(QRectF(x, y, larguras[i] - 1, 4), colunas[i], normal);
            if (i == 6) t.name = QStringLiteral("CAMPO_ALTERADO");
            p->add(t);
            x += larguras[i];
        }
        y += 4.5;
    }
    return doc;
}

void TF_Rel_DivergenciaHomologacao::Pr_ImprimeDivergenciaHomologacao() { VisualizaRelatorio(Documento()); }
