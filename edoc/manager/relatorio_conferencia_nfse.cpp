/*
 * Builds the checking document for the service notes listed under key 5. The main query brings the
 * note, its issuer and taker and the tax totals; lines and instalments come from two more queries,
 * which subreports in the group's header and footer reopen through reabrirPorNota for the note in
 * print. The constructor prepares SQL and layout without opening a query. The caller fills key 5,
 * then gerar() opens the main query and runs the layout, whose opening hook loads the logo.
 */
#include "edoc/manager/relatorio_conferencia_nfse.h"

#include "framework/korva.h"
#include "platform/report/format.h"

namespace {

// Withheld taxes, ISS rate and value per note, over its lines. A line of a stand-alone note takes the
// rates of its service line; any other line the rates the RPS text is written from. Each line's share is
// rounded to 2 decimals before the sum.
const char* const kSqlImpostos = R"SQL(SELECT I.ID_NOTA_FISCAL,
       SUM(ROUND(NVL(S.VALOR_TOTAL, TO_NUMBER(NVL(I.VALOR_TOTAL, '0'))) * NVL(NVL(S.INSS, I.ALIQ_INSS), 0) / 100, 2)) VALOR_INSS,
       SUM(ROUND(NVL(S.VALOR_TOTAL, TO_NUMBER(NVL(I.VALOR_TOTAL, '0'))) * NVL(NVL(S.IRRF, I.ALIQ_IR), 0) / 100, 2)) VALOR_IRRF,
       SUM(ROUND(NVL(S.BASE_PIS, TO_NUMBER(NVL(I.VALOR_BC_PIS, '0')))
                 * NVL(S.ALIQUOTA_PIS, TO_NUMBER(NVL(I.ALIQ_PIS, '0'))) / 100, 2)) VALOR_PIS_RETIDO,
       SUM(ROUND(NVL(S.BASE_COFINS, TO_NUMBER(NVL(I.VALOR_BC_COFINS, '0')))
                 * NVL(S.ALIQUOTA_COFINS, TO_NUMBER(NVL(I.ALIQ_COFINS, '0'))) / 100, 2)) VALOR_COFINS_RETIDO,
       SUM(ROUND(NVL(S.VALOR_TOTAL, TO_NUMBER(NVL(I.VALOR_TOTAL, '0'))) * NVL(NVL(S.CSLL, I.ALIQ_CSLL), 0) / 100, 2)) VALOR_CSLL,
       MAX(NVL(NVL(S.ISS, I.ALIQUOTA_ISS), 0)) ALIQUOTA_ISS,
       SUM(ROUND(NVL(S.VALOR_TOTAL, TO_NUMBER(NVL(I.VALOR_TOTAL, '0'))) * NVL(NVL(S.ISS, I.ALIQUOTA_ISS), 0) / 100, 2)) VALOR_ISS
  FROM KORVA_NFE.ITEM_NOTA I
  LEFT JOIN KORVA_MAT.ITEM_NOTA_SERVICO S ON I.ORIGEM = 'M' AND S.SEQUENCIAL_ITEM = I.ID_ITEM_ORIGEM
 WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)
 GROUP BY I.ID_NOTA_FISCAL)SQL";

// %IMPOSTOS% gives way to the tax query, which has one row per note and so adds none here; the
// left join and NVL give a note without lines zero taxes instead of dropping it. The note's value
// is VALOR_NOTA or, when null, VALOR_TOTAL; the amount in words and the approximate taxes repeat
// that expression, so the three change together. On 1000.00 the taxes are 1000 / 100 * 17.59 =
// 175.90. DATA_SAIDA is cut from year-month-day text: characters 9-10, 6-7 and 1-4 become day,
// month and year.
const char* const kSqlConferenciaNFSe = R"SQL(SELECT N.ID_NOTA_FISCAL,
       E.RAZAO_SOCIAL NOME_EMITENTE, E.NOME_FANTASIA,
       E.CEP || ' - ' || E.ENDERECO || '. ' || NVL(E.NUMERO_ENDERECO, E.NUMERO) || ' - ' || E.BAIRRO ENDERECO_EMITENTE,
       E.CIDADE || ' - ' || E.UF MUNICIPIO_EMITENTE,
       'Telefone: ' || E.TELEFONE FONE_EMITENTE,
       'Inscr. Estadual/RG: ' || E.INSCRICAO_ESTADUAL IE_EMITENTE,
       'Email: ' || E.EMAIL_FINANCEIRO EMAIL_EMITENTE,
       'CNPJ/CPF: ' || KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(E.CGC)) CNPJ_EMITENTE,
       'Incrição Municipal: ' || E.INSCRICAO_MUNICIPAL IM_EMITENTE,
       'Código Atividade: ' || N.CODIGO_TRIBUTACAO_MUNICIPIO ATIVIDADE_EMITENTE,
       'Código: ' || N.NATUREZA_OPERACAO NATUREZA_EMITENTE,
       N.NUMERO_DOCUMENTO, N.SERIE, N.CHAVE_ACESSO, N.SITUACAO,
       KORVA_NFE.DESCRICAO_SITUACAO(N.SITUACAO) DESCRICAO_SITUACAO,
       CASE WHEN N.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END TIPO_NOTA,
       N.NOME_DEST, N.IE_DEST, N.IEST, KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(N.CNPJ_CPF_DEST)) CNPJ_CPF_DEST,
       N.LOGRADOURO_DEST || ',' || N.NUMERO_DEST ENDERECO_DEST, N.BAIRRO_DEST, N.CEP_DEST, N.MUNICIPIO_DEST,
       N.FONE_DEST, N.UF_DEST,
       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') DATA_EMISSAO,
       SUBSTR(V.DATA_SAIDA_ENTRADA, 9, 2) || '/' || SUBSTR(V.DATA_SAIDA_ENTRADA, 6, 2) || '/'
           || SUBSTR(V.DATA_SAIDA_ENTRADA, 1, 4) DATA_SAIDA,
       TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA,
       DECODE(N.FORMA_PAGAMENTO, 0, 'PAGAMENTO A VISTA', 1, 'PAGAMENTO A PRAZO', 'OUTROS') PAGAMENTO,
       TO_NUMBER(NVL(N.VALOR_BASE_ICMS, '0')) BASE_ICMS, TO_NUMBER(NVL(N.VALOR_ICMS, '0')) VALOR_ICMS,
       TO_NUMBER(NVL(N.VALOR_BASE_ICMS_ST, '0')) BASE_ICMS_ST, TO_NUMBER(NVL(N.VALOR_ICMS_ST, '0')) VALOR_ICMS_ST,
       TO_NUMBER(NVL(N.VALOR_PRODUTOS, '0')) VALOR_PRODUTOS, TO_NUMBER(NVL(N.VALOR_FRETE, '0')) VALOR_FRETE,
       TO_NUMBER(NVL(N.VALOR_SEGURO, '0')) VALOR_SEGURO, TO_NUMBER(NVL(N.VALOR_DESCONTO, '0')) VALOR_DESCONTO,
       TO_NUMBER(NVL(N.VALOR_OUTRAS_DESPESAS, '0')) VALOR_OUTRAS, TO_NUMBER(NVL(N.VALOR_IPI, '0')) VALOR_IPI,
       NVL(TO_NUMBER(N.VALOR_NOTA), NVL(N.VALOR_TOTAL, 0)) VALOR_NOTA,
       KORVA.EXTENSO(NVL(TO_NUMBER(N.VALOR_NOTA), NVL(N.VALOR_TOTAL, 0))) VALOR_EXTENSO,
       N.NOME_TRANSPORTADORA, DECODE(N.MODALIDADE_FRETE, 0, 1, 1, 2, N.MODALIDADE_FRETE) MODALIDADE_FRETE,
       N.PLACA, N.UF_PLACA, KORVA.FORMATA_CNPJ(KORVA.SO_NUMERO(N.CNPJ_TRANSPORTADORA)) CNPJ_TRANSPORTADORA,
       N.ENDERECO_TRANSPORTADORA, N.MUNICIPIO_TRANSPORTADORA, N.UF_TRANSPORTADORA, N.IE_TRANSPORTADORA,
       NVL(N.QTD_VOLUMES, 0) QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA_VOLUMES, N.PESO_LIQUIDO, N.PESO_BRUTO,
       N.INFORMACOES_COMPLEMENTARES, N.INFORMACOES_FISCO,
       NVL(T.VALOR_INSS, 0) VALOR_INSS, NVL(T.VALOR_IRRF, 0) VALOR_IRRF, NVL(T.VALOR_PIS_RETIDO, 0) VALOR_PIS_RETIDO,
       NVL(T.VALOR_COFINS_RETIDO, 0) VALOR_COFINS_RETIDO, NVL(T.VALOR_CSLL, 0) VALOR_CSLL,
       NVL(T.ALIQUOTA_ISS, 0) ALIQUOTA_ISS, NVL(T.VALOR_ISS, 0) VALOR_ISS,
       NVL(TO_NUMBER(N.VALOR_NOTA), NVL(N.VALOR_TOTAL, 0)) / 100 * 17.59 TRIBUTOS_APROXIMADOS
  FROM KORVA_NFE.NOTA_FISCAL N
  JOIN KORVA_NFE.VW_NFE2 V ON V.ID_NOTA = N.ID_NOTA_FISCAL
  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN (%IMPOSTOS%) T ON T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
 WHERE N.ID_NOTA_FISCAL IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 5)
 ORDER BY N.NUMERO_DOCUMENTO, N.ID_NOTA_FISCAL)SQL";

// UCOM, QCOM and VUNCOM each take precedence over the general column and fall back to it
// separately, so one line can mix both sources. A line of TIPO_DEVOLUCAO 'V' shows quantity 0 but
// keeps its total. ID_ITEM_NOTA makes the order stable when NUMERO_ITEM repeats.
const char* const kSqlItem = R"SQL(SELECT I.CODIGO_PRODUTO, TRIM(I.DESCRICAO || ' ' || I.INFORMACAO_ADICIONAL) DESCRICAO,
       I.CODIGO_ATIVIDADE, NVL(I.UCOM, I.UNIDADE) UNIDADE,
       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN 0 ELSE TO_NUMBER(NVL(I.QCOM, NVL(I.QUANTIDADE, '0'))) END QUANTIDADE,
       TO_NUMBER(NVL(I.VUNCOM, NVL(I.VALOR_UNITARIO, '0'))) VALOR_UNITARIO,
       TO_NUMBER(NVL(I.VALOR_TOTAL, '0')) VALOR_TOTAL, NVL(I.ALIQUOTA_ISS, 0) ALIQUOTA_ISS
  FROM KORVA_NFE.ITEM_NOTA I
 WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL
 ORDER BY I.NUMERO_ITEM, I.ID_ITEM_NOTA)SQL";

// The F. in the sort matters: F.DVENC is the view's year-month-day text, which sorts by time,
// while a bare DVENC would mean the day-first alias, where 05/02 comes before 10/01. Null and zero
// instalments are left out.
const char* const kSqlFatura = R"SQL(SELECT F.NDUP, TO_NUMBER(F.VDUP) VDUP,
       SUBSTR(F.DVENC, 9, 2) || '/' || SUBSTR(F.DVENC, 6, 2) || '/' || SUBSTR(F.DVENC, 1, 4) DVENC
  FROM KORVA_NFE.VW_FATURA2 F
 WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND TO_NUMBER(NVL(F.VDUP, '0')) > 0
 ORDER BY F.DVENC, F.NDUP)SQL";

// Formats with two decimals for the callbacks that add their own text after the number. They pass
// the element's text, which converts to QVariant implicitly and is turned back into a number here.
QString valor(const QVariant& v) { return report::formatFloat("#,0.00", report::toNumber(v)); }

}  // namespace

// The pipelines hold addresses of member queries and the hooks capture this, so the object must
// not move while its report is in use.
TRelatorioConferenciaNFSe::TRelatorioConferenciaNFSe()
    : notas(&Q_DanfeConferenciaNFSe, "ppDBDanfeConferenciaNFSe"),
      itens(&Q_DanfeConferenciaItem, "ppDBDanfeConferenciaItem"),
      faturas(&Q_DanfeConferenciaFatura, "ppDBDanfeConferenciaFatura"),
      RelatorioNFSe("RelatorioNFSe") {
    // The replacement has to come before setSql, or the placeholder would reach the database as
    // invalid SQL. The inserted query filters by key 5 on its own, so a change of key must be made
    // in both texts.
    Q_DanfeConferenciaNFSe.setSql(QString::fromUtf8(kSqlConferenciaNFSe).replace("%IMPOSTOS%", QString::fromUtf8(kSqlImpostos)));
    Q_DanfeConferenciaItem.setSql(QString::fromUtf8(kSqlItem));
    Q_DanfeConferenciaFatura.setSql(QString::fromUtf8(kSqlFatura));
    RelatorioNFSe.pipeline = &notas;
    RelatorioNFSe.printIfEmpty = false;
    RelatorioNFSe.beforePrint = [this](report::BandReport&) { RelatorioNFSeBeforePrint(); };

    // One note a page: the issuer and the note, the taker, then its lines and the totals.
    report::Group& g = RelatorioNFSe.addGroup("grpNota", "ID_NOTA_FISCAL");
    g.newPage = true;
    report::Band& h = g.header;
    h.height = 70;
    // Empty at this point; RelatorioNFSeBeforePrint finds it by this name and fills it.
    h.addImage("imgLogo", 0, 0, 30, 18);
    // One header field as a table row: element name, position, width and query column. `campo`
    // must be a column of kSqlConferenciaNFSe. Fields that need a mask, bold type or another
    // height are added after the loop.
    struct Campo {
        const char* nome;
        double left, top, width;
        const char* campo;
    };
    // The issuer, the note and the taker, one line each, 4 mm high.
    for (const Campo& c : std::initializer_list<Campo>{
             {"dbEnderecoEmitente", 32, 5, 118, "ENDERECO_EMITENTE"},
             {"dbMunicipioEmitente", 32, 9, 118, "MUNICIPIO_EMITENTE"},
             {"dbFoneEmitente", 32, 13, 58, "FONE_EMITENTE"},
             {"dbEmailEmitente", 90, 13, 60, "EMAIL_EMITENTE"},
             {"dbCnpjEmitente", 32, 17, 58, "CNPJ_EMITENTE"},
             {"dbIeEmitente", 90, 17, 60, "IE_EMITENTE"},
             {"dbImEmitente", 32, 21, 58, "IM_EMITENTE"},
             {"dbAtividadeEmitente", 90, 21, 60, "ATIVIDADE_EMITENTE"},
             {"dbNaturezaEmitente", 32, 25, 118, "NATUREZA_EMITENTE"},
             {"dbSituacao", 152, 27, 45, "DESCRICAO_SITUACAO"},
             {"dbChave", 32, 31, 165, "CHAVE_ACESSO"},
             {"dbNomeDest", 0, 41, 130, "NOME_DEST"},
             {"dbCnpjDest", 132, 41, 65, "CNPJ_CPF_DEST"},
             {"dbEnderecoDest", 0, 45, 100, "ENDERECO_DEST"},
             {"dbBairroDest", 100, 45, 50, "BAIRRO_DEST"},
             {"dbCepDest", 152, 45, 45, "CEP_DEST"},
             {"dbMunicipioDest", 0, 49, 80, "MUNICIPIO_DEST"},
             {"dbUfDest", 80, 49, 10, "UF_DEST"},
             {"dbFoneDest", 92, 49, 50, "FONE_DEST"},
             {"dbIeDest", 142, 49, 55, "IE_DEST"}})
        h.addDBText(c.nome, c.left, c.top, c.width, 4, c.campo);
    h.addDBText("dbNomeEmitente", 32, 0, 118, 5, "NOME_EMITENTE").font.bold = true;
    h.addLabel("lblDocumento", 152, 0, 45, 6, "Documento").align = report::Align::Center;
    h.addLabel("lblPara", 152, 6, 45, 6, "para").align = report::Align::Center;
    h.addLabel("lblConferencia", 152, 12, 45, 6, "Conferência").align = report::Align::Center;
    h.addDBText("dbNumero", 152, 19, 45, 4, "NUMERO_DOCUMENTO", "'Nº '0");
    // The prefix is added as the text prints, so series 1 shows as "Série: 1" while the column
    // stays plain.
    h.addDBText("dbSerie", 152, 23, 45, 4, "SERIE").onGetText = [](report::Element&, QString& t) { t = "Série: " + t; };
    h.addLabel("lblChave", 0, 31, 30, 4, "Chave de acesso:");
    h.addLine("lnTomador", 0, 36, 197);
    h.addLabel("lblTomador", 0, 37, 60, 4, "TOMADOR DE SERVIÇOS").font.bold = true;
    h.addLabel("lblEmissao", 0, 54, 18, 4, "Emissão:");
    h.addDBText("dbEmissao", 18, 54, 25, 4, "DATA_EMISSAO");
    h.addLabel("lblSaida", 45, 54, 14, 4, "Saída:");
    h.addDBText("dbSaida", 59, 54, 25, 4, "DATA_SAIDA");
    h.addDBText("dbHoraSaida", 84, 54, 20, 4, "HORA_SAIDA");
    h.addDBText("dbPagamento", 110, 54, 87, 4, "PAGAMENTO");
    h.addLine("lnServicos", 0, 59, 197);
    h.addLabel("lblServicos", 0, 60, 60, 4, "DISCRIMINAÇÃO DOS SERVIÇOS").font.bold = true;
    // Each caption starts where the one before ends: 0, 22, 102, 114, 134, 156 and 181, the last
    // ending at 197 like the rules. The detail fields of srItens repeat these positions by hand,
    // so a changed width must be carried over there.
    int x = 0;
    for (const auto& [rotulo, largura] : std::initializer_list<std::pair<const char*, int>>{
             {"Código", 22}, {"Descrição", 80}, {"Und.", 12}, {"Qtde", 20}, {"Unitário", 22}, {"Total", 25},
             {"ISS %", 16}}) {
        // The element's name is made from its caption, as in "lblColQtde"; two equal captions
        // would produce two elements with one name.
        h.addLabel(QString("lblCol") + QString::fromUtf8(rotulo), x, 65, largura, 4, QString::fromUtf8(rotulo));
        x += largura;
    }
    // The lines of the note, reopened for each note.
    report::BandReport& linhas = h.addSubReport("srItens");
    // As this subreport sits in the group header, the lines print under the captions and ahead of
    // the totals in the footer. The main report's own detail band gets no elements.
    linhas.pipeline = &itens;
    linhas.beforePrint = [this](report::BandReport&) { reabrirPorNota(Q_DanfeConferenciaItem); };
    report::Band& li = linhas.detail();
    li.height = 4.5;
    li.addDBText("dbCodigo", 0, 0, 22, 4, "CODIGO_PRODUTO");
    li.addDBText("dbDescricao", 22, 0, 80, 4, "DESCRICAO");
    li.addDBText("dbUnidade", 102, 0, 12, 4, "UNIDADE");
    li.addDBText("dbQuantidade", 114, 0, 20, 4, "QUANTIDADE", "#,0.0000").align = report::Align::Right;
    li.addDBText("dbUnitario", 134, 0, 22, 4, "VALOR_UNITARIO", "#,0.00").align = report::Align::Right;
    li.addDBText("dbTotalItem", 156, 0, 25, 4, "VALOR_TOTAL", "#,0.00").align = report::Align::Right;
    li.addDBText("dbIssItem", 181, 0, 16, 4, "ALIQUOTA_ISS", "#,0.00").align = report::Align::Right;

    // The note's totals, withheld taxes, ISS and instalments.
    report::Band& f = g.footer;
    f.height = 55;
    f.addLine("lnTotais", 0, 0, 197);
    f.addLabel("lblValorNota", 0, 1, 45, 4, "VALOR TOTAL DA NOTA").font.bold = true;
    f.addDBText("dbValorNota", 45, 1, 35, 4, "VALOR_NOTA", "'R$ '#,0.00").font.bold = true;
    report::Element& extenso = f.addDBText("dbExtenso", 82, 1, 115, 8, "VALOR_EXTENSO");
    // The amount in words may need a second line: the element is 8 high and ends at 9, just above
    // the withheld taxes at 10. Raising its height means moving what lies below.
    extenso.wordWrap = true;
    extenso.onGetText = [](report::Element&, QString& t) { t = "(" + t + ")"; };
    f.addLabel("lblRetencoes", 0, 10, 80, 4, "RETENÇÕES FEDERAIS").font.bold = true;
    // x still holds 197 from the column captions. From 0, the five pairs start at 0, 39, 78, 117
    // and 156 and end at 195, inside the 197 of the rules.
    x = 0;
    for (const auto& [rotulo, campo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"INSS", "VALOR_INSS"}, {"IRRF", "VALOR_IRRF"}, {"PIS", "VALOR_PIS_RETIDO"},
             {"COFINS", "VALOR_COFINS_RETIDO"}, {"CSLL", "VALOR_CSLL"}}) {
        // The column name also builds both element names, as in lblVALOR_INSS and dbVALOR_INSS, so
        // a tax is added with one more pair; a sixth would no longer fit the width.
        f.addLabel(QString("lbl") + campo, x, 14, 39, 4, QString::fromUtf8(rotulo));
        f.addDBText(QString("db") + campo, x, 18, 39, 4, campo, "'R$ '#,0.00");
        x += 39;
    }
    f.addLabel("lblAliquotaIss", 0, 23, 39, 4, "Alíquota ISS");
    f.addDBText("dbAliquotaIss", 0, 27, 39, 4, "ALIQUOTA_ISS").onGetText = [](report::Element&, QString& t) {
        // Two decimals and the sign are added here: a rate of 5 prints as 5 with two decimal
        // places, followed by "%".
        t = valor(t) + "%";
    };
    f.addLabel("lblValorIss", 39, 23, 39, 4, "Valor ISS");
    f.addDBText("dbValorIss", 39, 27, 39, 4, "VALOR_ISS", "'R$ '#,0.00");
    f.addLabel("lblTributos", 78, 23, 119, 4, "Valor aproximado dos tributos");
    f.addDBText("dbTributos", 78, 27, 119, 4, "TRIBUTOS_APROXIMADOS").onGetText = [](report::Element&, QString& t) {
        // The percentage in this text is fixed and has to match the factor 17.59 in
        // kSqlConferenciaNFSe; changing only one would print a rate that was not the one applied.
        t = valor(t) + " (17,59%) Fonte IBPT";
    };
    f.addLabel("lblTransportador", 0, 33, 80, 4, "TRANSPORTADOR / VOLUMES").font.bold = true;
    f.addDBText("dbTransportadora", 0, 37, 88, 4, "NOME_TRANSPORTADORA");
    f.addDBText("dbFrete", 90, 37, 25, 4, "MODALIDADE_FRETE", "'Frete: '0");
    f.addDBText("dbPlaca", 115, 37, 20, 4, "PLACA");
    f.addDBText("dbUfPlaca", 135, 37, 8, 4, "UF_PLACA");
    f.addDBText("dbCnpjTransportadora", 145, 37, 52, 4, "CNPJ_TRANSPORTADORA");
    f.addDBText("dbVolumes", 0, 41, 30, 4, "QUANTIDADE_VOLUMES", "'Volumes: '0");
    f.addDBText("dbEspecieVolumes", 32, 41, 40, 4, "ESPECIE_VOLUMES");
    f.addDBText("dbMarcaVolumes", 74, 41, 40, 4, "MARCA_VOLUMES");
    f.addDBText("dbPesoLiquido", 116, 41, 40, 4, "PESO_LIQUIDO", "'Peso líq.: '#,0.000");
    f.addDBText("dbPesoBruto", 157, 41, 40, 4, "PESO_BRUTO", "'Peso bruto: '#,0.000");
    f.addLabel("lblInformacoes", 0, 46, 80, 4, "INFORMAÇÕES COMPLEMENTARES").font.bold = true;
    // Last in the band: a long text makes the band grow.
    report::Element& info = f.addDBMemo("dbInformacoes", 0, 50, 197, 4, "INFORMACOES_COMPLEMENTARES");
    info.stretch = true;
    report::BandReport& fatura = f.addSubReport("srFatura");
    fatura.pipeline = &faturas;
    // A note without instalments prints neither the rows nor the "FATURAS" title.
    fatura.printIfEmpty = false;
    fatura.beforePrint = [this](report::BandReport&) { reabrirPorNota(Q_DanfeConferenciaFatura); };
    fatura.title().height = 5;
    fatura.title().addLabel("lblFaturas", 0, 1, 60, 4, "FATURAS").font.bold = true;
    fatura.detail().height = 4.5;
    fatura.detail().addDBText("dbNdup", 0, 0, 40, 4, "NDUP");
    fatura.detail().addDBText("dbDvenc", 40, 0, 30, 4, "DVENC");
    fatura.detail().addDBText("dbVdup", 70, 0, 30, 4, "VDUP", "#,0.00").align = report::Align::Right;
}

TRelatorioConferenciaNFSe::~TRelatorioConferenciaNFSe() = default;

// Points a secondary query at the note in print. The query must have the parameter ID_NOTA_FISCAL,
// as kSqlItem and kSqlFatura do, and the main report must be on a note, which holds inside the
// subreports' beforePrint hooks. The parameter is set between close and open so that the rows read
// belong to the new id.
void TRelatorioConferenciaNFSe::reabrirPorNota(db::Query& q) {
    q.close();
    q.paramByName("ID_NOTA_FISCAL").setValue(RelatorioNFSe.value("ID_NOTA_FISCAL"));
    q.open();
}

// A hidden imgLogo skips the lookup altogether. The flag is set only after an image was found, so
// a company without a logo is asked about again on the next run, while a loaded one is reused; a
// logo replaced meanwhile shows only in a new object.
void TRelatorioConferenciaNFSe::RelatorioNFSeBeforePrint() {
    report::Element& logo = RelatorioNFSe.element("imgLogo");
    if (!logo.visible || logoCarregado_) return;
    if (const auto imagem = LogotipoEmpresa()) {
        logo.image = *imagem;
        logoCarregado_ = true;
    }
}

report::Document TRelatorioConferenciaNFSe::gerar() {
    Q_DanfeConferenciaNFSe.close();
    // Opened after the close so that each call reads the ids now under key 5.
    Q_DanfeConferenciaNFSe.open();
    report::Document documento = RelatorioNFSe.run();
    // The run moves the query through the notes; with the document already built, the cursor goes
    // back to the first note. The query is left open.
    Q_DanfeConferenciaNFSe.first();
    return documento;
}
