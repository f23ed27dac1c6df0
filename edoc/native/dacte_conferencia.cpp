/*
 * Builds the CT-e conference report in two layouts, the DACTE and the manual CT, both drawn by
 * montar over the same queries. The main query returns one row per CT-e and line of drivers and
 * toll vouchers; the report groups those rows by ID_CTE. Three more queries feed the lists of
 * components, documents and vehicles, and callbacks reopen them for the CT-e being printed. The
 * CT-e ids must already be in KORVA.CLAUSULA_IN when gerar runs: under key 25 for the manual
 * layout, under key 5 otherwise.
 */
#include "edoc/native/dacte_conferencia.h"

#include <QStringList>
#include <optional>
#include <tuple>

#include "framework/korva.h"
#include "logistics/freight/tomador_cte.h"

namespace {

// A party's columns under the report's prefix: name, address, city, postal code, CNPJ (else CPF), state
// registration, state, country and phone. `coluna` gives the SQL of one of the party's own columns.
template <typename Coluna>
QString colunasParte(const QString& prefixo, Coluna coluna) {
    // The first arg call takes nine texts and fills %1 to %9, the second fills %10 to %13, so the
    // order of the arguments is the order of the numbers. For REM, the first column becomes
    // "C.REM_NOME REM_NOME". A null street gives a null address instead of loose commas, and TRIM
    // turns a blank CNPJ into null, so that the CPF takes its place. The text ends with a comma
    // because more columns follow it in the main query.
    return QString("       %2 %1_NOME, CASE WHEN %3 IS NOT NULL THEN %3 || ', ' || %4 || ' - ' || %5 END %1_ENDERECO,\n"
                   "       %6 %1_MUNICIPIO, %7 %1_CEP,\n"
                   "       NVL(TRIM(%8), %9) %1_CNPJ_CPF, %10 %1_IE, %11 %1_UF, %12 %1_PAIS, %13 %1_FONE,\n")
        .arg(prefixo, coluna("NOME"), coluna("LOGRADOURO"), coluna("NUMERO"), coluna("BAIRRO"), coluna("CIDADE"),
             coluna("CEP"), coluna("CNPJ"), coluna("CPF"))
        .arg(coluna("IE"), coluna("UF"), coluna("PAIS"), coluna("FONE"));
}

// A CT-e with two drivers and three vouchers gets positions 1, 2 and 3 from LIN, hence three rows,
// the third without a driver. One with neither still gets a single row through the outer join, and
// so still prints. Cargo and insurance are taken by their lowest id, since joining all their rows
// would multiply the lines. ID_CTE in the ORDER BY keeps the rows of two CT-es with equal series
// and number apart, which the grouping by ID_CTE relies on.
QString sqlConferencia() {
    QString partes;
    // These four parties have their own columns in the CTE table, named by the prefix: "EXP" and
    // "CEP" give C.EXP_CEP.
    for (const char* p : {"REM", "DEST", "EXP", "REC"})
        partes += colunasParte(p, [p](const char* c) { return QString("C.%1_%2").arg(p, c); });
    // The service taker's columns are not addressed by a prefix here: colunaTomadorCTe supplies
    // the SQL for each, and only the aliases follow the TOM_ pattern.
    partes += colunasParte("TOM", [](const char* c) { return colunaTomadorCTe(c); });
    // The drivers and the toll vouchers side by side, the n-th driver beside the n-th voucher, so that
    // each prints once however many of the other the CT-e has.
    return QString(
               "WITH MOT AS (SELECT M.ID_CTE, M.NOME, M.CPF,\n"
               "                    ROW_NUMBER() OVER (PARTITION BY M.ID_CTE ORDER BY M.ID_CTE_MOTORISTA) N\n"
               "               FROM KORVA_FIS.CTE_MOTORISTA M),\n"
               "     VAL AS (SELECT V.ID_CTE, V.CNPJ_FORNECEDOR, V.NUMERO_COMPRA, V.CNPJ_PAGADOR,\n"
               "                    ROW_NUMBER() OVER (PARTITION BY V.ID_CTE ORDER BY V.ID_CTE_VALE_PEDAGIO) N\n"
               "               FROM KORVA_FIS.CTE_VALE_PEDAGIO V),\n"
               "     LIN AS (SELECT ID_CTE, N FROM MOT UNION SELECT ID_CTE, N FROM VAL)\n"
               "SELECT C.ID_CTE, C.NUMERO_DOCUMENTO, C.SERIE, '57' MODELO, C.DATA_EMISSAO, C.CHAVE_ACESSO,\n"
               "       E.RAZAO_SOCIAL NOME_EMPRESA,\n"
               "       E.ENDERECO || ',' || E.BAIRRO || ', ' || E.CIDADE || '-' || E.UF LOGRADOURO_EMPRESA,\n"
               "       E.TELEFONE FONE_EMPRESA, E.CEP CEP_EMPRESA,\n"
               "       C.CFOP || ' - ' || C.NATUREZA_OPERACAO CFOP,\n"
               "       DECODE(C.TIPO_CTE, 0, 'CT-e Normal', 1, 'Complemento de Valores', 2, 'Anulação de Valores',\n"
               "              3, 'Substitutivo') DESCRICAO_TIPO_CTE,\n"
               "       DECODE(C.TIPO_SERVICO, 0, 'Normal', 1, 'Subcontratação', 2, 'Redespacho',\n"
               "              3, 'Redespacho Intermediário', 4, 'Vinculado ao Multimodal') DESCRICAO_TIPO_SERVICO,\n"
               "       DECODE(C.FORMA_PAGAMENTO, 0, 'PAGO', 1, 'A PAGAR', 'OUTROS') DESCRICAO_PAGAMENTO,\n"
               "       DECODE(C.TOMADOR_PAPEL, 0, 'Remetente', 1, 'Expedidor', 2, 'Recebedor', 3, 'Destinatário',\n"
               "              'Outros') DESCRICAO_TOMADOR,\n"
               "       NVL(CI.NOME, C.CIDADE_INI_NOME) || ' - ' || NVL(CI.UF, C.CIDADE_INI_UF) ORIGEM_PRESTACAO,\n"
               "       NVL(CF.NOME, C.CIDADE_FIM_NOME) || ' - ' || NVL(CF.UF, C.CIDADE_FIM_UF) DESTINO_PRESTACAO,\n"
               "       '(' || C.ICMS_CST || ') ' || ST.DESCRICAO DESCRICAO_CST_ICMS,\n"
               "%1"
               "       C.DEST_SUFRAMA, C.PRODUTO_PREDOMINANTE, C.OUTRAS_CARACTERISTICAS_CARGA, C.VALOR_TOTAL_CARGA,\n"
               "       (SELECT CA.QUANTIDADE FROM KORVA_FIS.CTE_CARGA CA\n"
               "         WHERE CA.ID_CTE_CARGA = (SELECT MIN(CB.ID_CTE_CARGA) FROM KORVA_FIS.CTE_CARGA CB\n"
               "                                   WHERE CB.ID_CTE = C.ID_CTE)) Q_CARGA,\n"
               "       SG.NOME_SEGURADORA, SG.NUMERO_APOLICE, SG.NUMERO_AVERBACAO,\n"
               "       DECODE(SG.RESPONSAVEL_SEGURO, 0, 'Remetente', 1, 'Expedidor', 2, 'Recebedor', 3, 'Destinatário',\n"
               "              4, 'Emitente do CT-e', 5, 'Tomador de Serviço') RESPONSAVEL,\n"
               "       C.VALOR_PRESTACAO_SERVICO_TOTAL VALOR_PREST_SERVICO_TOTAL,\n"
               "       C.VALOR_RECEBER VALOR_PRESTACAO_SERV_RECEBER, C.CTESUB_VALOR CTESUB_VALOR_DOCUMENTO,\n"
               "       C.ICMS_BASE_CALCULO, C.ICMS_ALIQUOTA, C.ICMS_VALOR, C.ICMS_PERCENTUAL_REDUCAO ICMS_ALIQUOTA_REDUCAO,\n"
               "       0 VALOR_ICMS_ST, C.OBSERVACOES_GERAIS, C.RNTRC, C.DATA_PREVISTA_ENTREGA, C.CIOT,\n"
               "       CASE WHEN NVL(C.LOTACAO, 0) = 0 THEN 'NÃO' ELSE 'SIM' END MRODO_LOTACAO,\n"
               "       M.NOME NOME_MOTORISTA, M.CPF CPF_MOTORISTA,\n"
               "       VP.CNPJ_FORNECEDOR, VP.NUMERO_COMPRA NUMERO_COMPROVANTE, VP.CNPJ_PAGADOR CNPJ_RESPONSAVEL\n"
               "  FROM KORVA_FIS.CTE C\n"
               "  JOIN KORVA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
               "  LEFT JOIN KORVA_FIN.CIDADE CI ON CI.CODIGO_IBGE = C.CIDADE_INI_CODIGO\n"
               "  LEFT JOIN KORVA_FIN.CIDADE CF ON CF.CODIGO_IBGE = C.CIDADE_FIM_CODIGO\n"
               "  LEFT JOIN KORVA_FIS.SITUACAO_TRIBUTARIA ST ON ST.CODIGO_SITUACAO_TRIBUTARIA = '0' || C.ICMS_CST\n"
               "  LEFT JOIN KORVA_FIS.CTE_SEGURO SG ON SG.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO)\n"
               "                                                           FROM KORVA_FIS.CTE_SEGURO S2\n"
               "                                                          WHERE S2.ID_CTE = C.ID_CTE)\n"
               "  LEFT JOIN LIN L ON L.ID_CTE = C.ID_CTE\n"
               "  LEFT JOIN MOT M ON M.ID_CTE = L.ID_CTE AND M.N = L.N\n"
               "  LEFT JOIN VAL VP ON VP.ID_CTE = L.ID_CTE AND VP.N = L.N\n"
               " WHERE C.ID_CTE IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = CASE WHEN :MANUAL = 1 THEN 25 ELSE 5 END)\n"
               " ORDER BY C.SERIE, C.NUMERO_DOCUMENTO, C.ID_CTE, L.N")
        .arg(partes);
}

// A document counts as an NF-e when its access key is not blank. In the 44-digit key the note's
// number takes the nine digits from position 26, which is what SUBSTR cuts out. The issuer's CNPJ
// is the pick-up place's, else the sender's CNPJ, else the sender's CPF. NFE_CHAVE_ACESSO is not
// printed; the list's band reads it to choose which fields to show.
const char* const kSqlDocumentos = R"SQL(SELECT CASE WHEN TRIM(D.CHAVE_ACESSO) IS NOT NULL THEN 'NFe' ELSE 'NF' END TP_DOC,
       NVL(D.RET_CNPJ, NVL(TRIM(C.REM_CNPJ), C.REM_CPF)) RETIRADA_CNPJ,
       D.SERIE || '/' || D.NUMERO_DOCUMENTO DESC_NF,
       'CHAVE: ' || D.CHAVE_ACESSO || ' NF ' || SUBSTR(D.CHAVE_ACESSO, 26, 9) DESC_DOC_NFE,
       TRIM(D.CHAVE_ACESSO) NFE_CHAVE_ACESSO
  FROM KORVA_FIS.CTE_DOCUMENTO D JOIN KORVA_FIS.CTE C ON C.ID_CTE = D.ID_CTE
 WHERE D.ID_CTE = :ID_CTE
 ORDER BY D.ID_CTE_DOCUMENTO)SQL";

// The components, then the tariff: the components' total over the quantity of each cargo unit "01"
// (counted in thousands) and "02", summed; a unit without quantity adds nothing.
const char* const kSqlServicos = R"SQL(SELECT DESCRICAO_TIPO_DESPESA, VALOR, TARIFA FROM (
SELECT 1 ORDEM, S.ID_CTE_SERVICO_COMPONENTE LINHA, MT.DESCRICAO DESCRICAO_TIPO_DESPESA, S.VALOR, 0 TARIFA
  FROM KORVA_FIS.CTE_SERVICO_COMPONENTE S
  LEFT JOIN KORVA_MAT.MATERIAL MT ON MT.CODIGO_MATERIAL = S.CODIGO_MATERIAL
 WHERE S.ID_CTE = :ID_CTE
UNION ALL
SELECT 2, 0, 'TARIFA',
       NVL((SELECT SUM(CASE WHEN U.QUANTIDADE = 0 THEN 0
                            ELSE T.TOTAL / CASE WHEN U.CODIGO_UNIDADE = '01' THEN U.QUANTIDADE / 1000 ELSE U.QUANTIDADE END
                       END)
              FROM (SELECT CA.CODIGO_UNIDADE, SUM(NVL(CA.QUANTIDADE, 0)) QUANTIDADE FROM KORVA_FIS.CTE_CARGA CA
                     WHERE CA.ID_CTE = :ID_CTE AND CA.CODIGO_UNIDADE IN ('01', '02') GROUP BY CA.CODIGO_UNIDADE) U,
                   (SELECT NVL(SUM(SC.VALOR), 0) TOTAL FROM KORVA_FIS.CTE_SERVICO_COMPONENTE SC
                     WHERE SC.ID_CTE = :ID_CTE) T), 0),
       0
  FROM DUAL)
 ORDER BY ORDEM, LINHA)SQL";

// TIPO_RODADO is not printed but has to stay in the select list, because with DISTINCT the
// database only sorts by selected expressions. Descending order puts the trailers, '00', after the
// vehicles with codes '01' to '06'. A vehicle without an owner's RNTRC shows the one of the CT-e.
const char* const kSqlTransportador = R"SQL(SELECT DISTINCT CASE WHEN V.TIPO_RODADO = '00' THEN 'Reboque' ELSE 'Tração' END TIPO_VEICULO,
       V.PLACA PLACA_VEICULO, V.UF, NVL(V.PROP_RNTRC, C.RNTRC) RNTRC_PROPRIETARIO, V.TIPO_RODADO,
       DECODE(V.TIPO_RODADO, '00', 'Não Aplicável', '01', 'Truck', '02', 'Toco', '03', 'Cavalo Mecânico', '04', 'VAN',
              '05', 'Utilitário', '06', 'Outros') RODADO
  FROM KORVA_FIS.CTE_VEICULO V JOIN KORVA_FIS.CTE C ON C.ID_CTE = V.ID_CTE
 WHERE V.ID_CTE = :ID_CTE
 ORDER BY V.TIPO_RODADO DESC, V.PLACA, V.UF, RNTRC_PROPRIETARIO)SQL";

const char* const kValor = "#,0.00";
// The height of one text line, from which the layout is worked out. A caption over its field makes
// a box of 2 * 3.3 + 0.6 = 7.2, which fits the step of 8 between the rows of the header; a larger
// value would make the boxes overlap.
const double kLinha = 3.3;

}  // namespace

// Both layouts use the same four queries and pipelines, so only one of them can run at a time.
// Nothing is opened here.
TDacteConferencia::TDacteConferencia()
    : ctes(&Q_DacteConferencia, "ppDBDacteConferencia"), documentos(&Q_DocDacte, "ppDBDocDacte"),
      servicos(&Q_ServicoDacte, "ppDBServicoDacte"), transportadores(&Q_DacteTransportador, "ppDBDacteTransportador"),
      DacteConferencia("DacteConferencia"), ppRCT("ppRCT") {
    Q_DacteConferencia.setSql(sqlConferencia());
    Q_DocDacte.setSql(QString::fromUtf8(kSqlDocumentos));
    Q_ServicoDacte.setSql(QString::fromUtf8(kSqlServicos));
    Q_DacteTransportador.setSql(QString::fromUtf8(kSqlTransportador));
    // montar leaves callbacks that refer to this object and to its reports, so the object must not
    // move after this point.
    montar(DacteConferencia, false);
    montar(ppRCT, true);
}

TDacteConferencia::~TDacteConferencia() = default;

// Reopens the main query on each call, so the report follows the ids gathered at that moment.
// `manual` must choose the key and the layout together.
report::Document TDacteConferencia::gerar(bool manual) {
    // Without the reset, a second run on the same object would go on numbering from where the
    // first one stopped.
    contadorPagina_ = 0;
    Q_DacteConferencia.close();
    Q_DacteConferencia.paramByName("MANUAL").setAsInteger(manual ? 1 : 0);
    Q_DacteConferencia.open();
    return (manual ? ppRCT : DacteConferencia).run();
}

// One group per CT-e on a page of its own. The group header and its child bands hold the sections in
// print order, a child of height 0 carrying each list (components, documents, vehicles); the detail rows
// are the drivers and toll vouchers; the footer the seals and the reserved fields.
void TDacteConferencia::montar(report::BandReport& relatorio, bool manual) {
    relatorio.pipeline = &ctes;
    relatorio.printIfEmpty = false;
    relatorio.documentTitle = manual ? "CT" : "DACTE";

    // The group changes whenever ID_CTE does, so it depends on the main query returning the rows
    // of a CT-e next to one another.
    report::Group& g = relatorio.addGroup("grpCTe", "ID_CTE");
    g.newPage = true;
    // `b` is the band being filled: rot, campo, cap and colunas all write to the band it points to
    // at the moment of the call. The order of the statements below therefore decides where an
    // element lands, and a call moved past a change of `b` ends up in another band.
    report::Band* b = &g.header;
    auto rot = [&](const QString& nome, double x, double y, double w, const QString& texto) -> report::Element& {
        report::Element& e = b->addLabel(nome, x, y, w, kLinha, texto);
        e.font.sizePt = 5.5;
        e.font.bold = true;
        return e;
    };
    // One counter names both captions and boxes, which keeps the names distinct. The four captions
    // of the title take 1 to 4, so the first box is shpDacte5 and its caption lblDacte6. Adding an
    // element shifts the numbers after it, so elements that are looked up by name get a fixed one
    // instead.
    int n = 0;
    auto cap = [&](double x, double y, double w, const QString& texto) -> report::Element& {
        return rot(QString("lblDacte%1").arg(++n), x, y, w, texto);
    };
    // The element is named after its field, so a field placed twice in one layout needs another
    // name for the second element.
    auto campo = [&](const QString& f, double x, double y, double w, const QString& formato = {}) -> report::Element& {
        report::Element& e = b->addDBText("db" + f, x, y, w, kLinha, f, formato);
        e.font.sizePt = 6.5;
        return e;
    };
    // A row of captions over their fields.
    struct Coluna {
        // Position and width of the box. An empty `campo` leaves a captioned box without a value.
        double x, w;
        const char* rotulo;
        const char* campo;
        const char* formato = "";
    };
    auto colunas = [&](double y, std::initializer_list<Coluna> lista) {
        for (const Coluna& c : lista) {
            // The box takes the full width and the texts are inset by 0.5 on both sides: a column
            // at 14 with width 14 has its caption at 14.5 with width 13, and its field one line
            // lower.
            b->addShape(QString("shpDacte%1").arg(++n), c.x, y, c.w, 2 * kLinha + 0.6);
            cap(c.x + 0.5, y, c.w - 1, QString::fromUtf8(c.rotulo));
            if (*c.campo) campo(c.campo, c.x + 0.5, y + kLinha, c.w - 1, c.formato);
        }
    };
    // Adds the next child band below the group header and moves `b` to it. The calls must follow
    // the printing order, and vertical positions start again from 0 in the new band.
    auto filho = [&](const QString& nome, double altura) {
        b = &relatorio.addChildBand(g.header, nome, altura);
        return b;
    };

    // Title.
    report::Band& h = g.header;
    // The name is how the callback before the run finds this frame to put the logo in.
    report::Element& logo = h.addImage("ppImageDacte", 0, 0, 28, 16);
    logo.stretchImage = false;
    report::Element& empresa = campo("NOME_EMPRESA", 30, 0, 80);
    empresa.font.bold = true;
    empresa.font.sizePt = 8;
    campo("LOGRADOURO_EMPRESA", 30, 4, 80);
    cap(30, 8, 14, "Telefone");
    campo("FONE_EMPRESA", 44, 8, 30);
    cap(76, 8, 8, "CEP");
    campo("CEP_EMPRESA", 84, 8, 26);
    report::Element& titulo = rot("lblTitulo", 112, 0, 40, manual ? "CT" : "DACTE");
    titulo.font.sizePt = 12;
    titulo.height = 5;
    rot("lblSubtitulo", 112, 5, 60, manual ? "Conhecimento Transporte " : "Documento Auxiliar de Conhecimento Transporte Eletrônico");
    cap(112, 9, 14, "MODAL");
    cap(126, 9, 30, "RODOVIÁRIO");
    // The positions are written 0.0, 4.0 and 8.0 because the tuples in the list must have one
    // type; a plain 0 would make a tuple of int and the loop would not compile.
    for (const auto& [nome, y, texto] : {std::tuple{"lblDocumento", 0.0, "Documento"}, std::tuple{"lblSem", 4.0, "sem"},
                                         std::tuple{"lblValorFiscal", 8.0, "Valor Fiscal"}}) {
        report::Element& e = rot(nome, 170, y, 27, texto);
        e.font.sizePt = 9;
        e.align = report::Align::Center;
        e.height = 4;
    }
    // The FL box has no field: its second line, at 16 + 3.3 = 19.3, is filled by the sheet label
    // placed just below.
    colunas(16, {{0, 14, "MODELO", "MODELO"}, {14, 14, "SÉRIE", "SERIE"}, {28, 22, "NÚMERO", "NUMERO_DOCUMENTO"},
                 {50, 12, "FL", ""}, {62, 40, "DATA/HORA EMISSÃO", "DATA_EMISSAO", "dd/mm/yyyy hh:nn:ss"},
                 {102, 40, "INSC. SUFRAMA DESTINATÁRIO", "DEST_SUFRAMA"}});
    // The sheet label, "1/" and the CT-e's place in the run, set before each CT-e prints.
    h.addLabel("ppLabelPagina", 50.5, 16 + kLinha, 11, kLinha, QString()).font.sizePt = 6.5;
    colunas(24, {{0, 49, "TIPO DO CTe", "DESCRICAO_TIPO_CTE"}, {49, 49, "TIPO DO SERVIÇO", "DESCRICAO_TIPO_SERVICO"},
                 {98, 50, "TOMADOR DO SERVIÇO", "DESCRICAO_TOMADOR"},
                 {148, 49.3, "FORMA DE PAGAMENTO", "DESCRICAO_PAGAMENTO"}});
    // The manual layout has no access key and no notice on checking it. The space from 32 to 44
    // stays empty there, so the rows that follow keep the same positions in both layouts.
    if (!manual) {
        colunas(32, {{0, 197.3, "CHAVE DE ACESSO", "CHAVE_ACESSO"}});
        report::Element& aviso = rot("lblAutenticidade", 0, 39.5, 197.3,
                                     "Consulta de autenticidade no portal nacional do CT-e "
                                     "(www.cte.fazenda.gov.br/portal) ou no site da SEFAZ autorizadora.");
        aviso.font.bold = false;
    }
    colunas(44, {{0, 197.3, "CFOP - NATUREZA DE OPERAÇÃO", "CFOP"}});
    colunas(52, {{0, 98.6, "ORIGEM DA PRESTAÇÃO", "ORIGEM_PRESTACAO"},
                 {98.6, 98.7, "DESTINO DA PRESTAÇÃO", "DESTINO_PRESTACAO"}});

    // Parties.
    auto parte = [&](const char* prefixo, const QString& titulo, double x, double y, double w) {
        // The box is 5 * 3.3 + 1 = 17.5 high, and this sets where the parties go: rows at 60, 77.5
        // and 95 touch without overlapping, and the last ends at 112.5, just above the cargo at
        // 113. Another line of text here means moving all that follows.
        b->addShape(QString("shp%1").arg(prefixo), x, y, w, 5 * kLinha + 1);
        const QString p = prefixo;
        auto linha = [&](int i, std::initializer_list<std::pair<const char*, const char*>> pares) {
            double xx = x + 0.5;
            // The pairs share the line equally: in a box 98.6 wide, two pairs get 48.8 each.
            const double largura = (w - 1) / double(pares.size());
            for (const auto& [rotulo, f] : pares) {
                // Estimates the caption's width from its length, so that the field can start right
                // after it: "CEP:" has 4 characters and gets 6.2, which leaves 42.6 of a 48.8
                // share to the value. The text is converted before it is counted because an
                // accented letter takes two bytes in UTF-8.
                const double wr = QString::fromUtf8(rotulo).size() * 1.3 + 1;
                cap(xx, y + i * kLinha, wr, QString::fromUtf8(rotulo));
                campo(p + "_" + f, xx + wr, y + i * kLinha, largura - wr);
                xx += largura;
            }
        };
        cap(x + 0.5, y, 28, titulo);
        campo(p + "_NOME", x + 28.5, y, w - 29);
        linha(1, {{"ENDEREÇO:", "ENDERECO"}});
        linha(2, {{"MUNICÍPIO:", "MUNICIPIO"}, {"CEP:", "CEP"}});
        linha(3, {{"CNPJ/CPF:", "CNPJ_CPF"}, {"INSC.ESTADUAL:", "IE"}});
        linha(4, {{"UF:", "UF"}, {"PAÍS:", "PAIS"}, {"FONE:", "FONE"}});
    };
    // The prefixes must be the ones given to colunasParte, since the field names are put together
    // from them. Widths of 98.6 and 98.7 add up to the 197.3 used across the page.
    parte("REM", "REMETENTE:", 0, 60, 98.6);
    parte("DEST", "DESTINATÁRIO:", 98.6, 60, 98.7);
    parte("EXP", "EXPEDIDOR:", 0, 77.5, 98.6);
    parte("REC", "RECEBEDOR:", 98.6, 77.5, 98.7);
    parte("TOM", "TOMADOR DE SERVIÇO:", 0, 95, 197.3);

    // Cargo and insurance.
    colunas(113, {{0, 70, "PRODUTO PREDOMINANTE", "PRODUTO_PREDOMINANTE"},
                  {70, 77, "OUTRAS CARACTERÍSTICAS DA CARGA", "OUTRAS_CARACTERISTICAS_CARGA"},
                  {147, 50.3, "VALOR TOTAL DA MERCADORIA", "VALOR_TOTAL_CARGA", kValor}});
    b->addShape("shpPesoBruto", 0, 121, 40, 2 * kLinha + 0.6);
    cap(0.5, 121, 39, "PESO BRUTO(Kg)");
    b->addDBText("dbQ_CARGA", 0.5, 121 + kLinha, 39, kLinha, "Q_CARGA", "0.0000").font.sizePt = 6.5;
    b->addShape("shpPesoBase", 40, 121, 40, 2 * kLinha + 0.6);
    cap(40.5, 121, 39, "PESO BASE CÁLC.(Kg)");
    // Shows Q_CARGA a second time, hence the name given by hand: campo would have called it
    // dbQ_CARGA, like the gross weight beside it.
    b->addDBText("dbQ_CARGA_BASE", 40.5, 121 + kLinha, 39, kLinha, "Q_CARGA", "0.0000").font.sizePt = 6.5;
    colunas(121, {{80, 40, "PESO AFERIDO (Kg)", ""}, {120, 40, "CUBAGEM (M³)", ""}, {160, 37.3, "QTDE.VOLUMES (Un).", ""}});
    colunas(129, {{0, 60, "NOME DA SEGURADORA:", "NOME_SEGURADORA"}, {60, 45, "RESPONSÁVEL", "RESPONSAVEL"},
                  {105, 46, "NÚMERO DA APÓLICE", "NUMERO_APOLICE"}, {151, 46.3, "NÚM.DA AVERBAÇÃO", "NUMERO_AVERBACAO"}});
    cap(0, 138, 197.3, "COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO");
    cap(0, 142, 60, "NOME");
    cap(60, 142, 30, "VALOR").align = report::Align::Right;
    if (manual) cap(95, 142, 30, "TARIFA").align = report::Align::Right;
    // The last captions start at 142 and end at 145.3, so the component list begins right below
    // them.
    h.height = 146;
    // Runs long after montar has returned, so it may refer to the object and its report but not to
    // locals such as `b` or `n`. Incrementing before use gives "1/1" to the first CT-e, as gerar
    // starts from zero.
    h.beforePrint = [this, &relatorio](report::Band&) {
        relatorio.element("ppLabelPagina").text = "1/" + QString::number(++contadorPagina_);
    };
    relatorio.beforePrint = [&relatorio](report::BandReport&) {
        // The company logo once per run; a missing one leaves the frame empty.
        report::Element& imagem = relatorio.element("ppImageDacte");
        // A logo already loaded is kept for later runs of the same object; one that was not found
        // is looked for again.
        if (!imagem.image.isNull()) return;
        try {
            // An exception while fetching the logo is dropped on purpose: the report is worth
            // printing without it.
            if (const std::optional<QImage> l = LogotipoEmpresa()) imagem.image = *l;
        } catch (const std::exception&) {
        }
    };

    // A list printed under a band of its own, reopened for the CT-e printing.
    auto lista = [&](const QString& nome, report::QueryPipeline& pipeline, db::Query& q) -> report::BandReport& {
        // filho leaves `b` on the list's own band, which has no height. Whatever is drawn after a
        // list needs another filho call first.
        report::BandReport& sub = filho(nome, 0)->addSubReport("sr" + nome);
        sub.pipeline = &pipeline;
        sub.printIfEmpty = false;
        // The parameter comes from the row the outer report is on, so the list follows the CT-e
        // being printed. Closing first makes the query run again with the new id. The query and
        // report captured by reference are members, not locals.
        sub.beforePrint = [&q, &relatorio](report::BandReport&) {
            q.close();
            q.paramByName("ID_CTE").setValue(relatorio.value("ID_CTE"));
            q.open();
        };
        sub.detail().height = kLinha;
        return sub;
    };
    auto dbLista = [](report::BandReport& sub, const QString& nome, const QString& f, double x, double w,
                      const QString& formato = {}) -> report::Element& {
        // Writes to the detail of the given list and not to `b`, so it does not depend on the band
        // being filled.
        report::Element& e = sub.detail().addDBText(nome, x, 0, w, kLinha, f, formato);
        e.font.sizePt = 6.5;
        return e;
    };

    // The query adds a last row called TARIFA, with its figure in VALOR. For components totalling
    // 500, a cargo of 2000 in unit "01" gives 500 / 2 = 250, and one of 5 in unit "02" gives 100,
    // so the row shows 350.
    report::BandReport& comp = lista("Servicos", servicos, Q_ServicoDacte);
    dbLista(comp, "ppDBServicoNome", "DESCRICAO_TIPO_DESPESA", 0, 60);
    dbLista(comp, "ppDBServicoValor", "VALOR", 60, 30, kValor).align = report::Align::Right;
    if (manual) dbLista(comp, "ppDBServicoTarifa", "TARIFA", 95, 30, kValor).align = report::Align::Right;

    // Totals, tax and the documents' heading.
    filho("bndImposto", 30);
    colunas(0.5, {{0, 98.6, "VALOR TOTAL DO SERVIÇO", "VALOR_PREST_SERVICO_TOTAL", kValor},
                  {98.6, 98.7, "VALOR A RECEBER", "VALOR_PRESTACAO_SERV_RECEBER", kValor}});
    cap(0, 8.5, 197.3, "INFORMAÇÕES RELATIVAS AO IMPOSTO");
    // The six widths, 62 + 4 * 27 + 27.3, fill the 197.3 of the page; widening one column means
    // narrowing another.
    colunas(12, {{0, 62, "SITUAÇÃO TIRBUTÁRIA", "DESCRICAO_CST_ICMS"},
                 {62, 27, "BASE DE CÁLCULO", "ICMS_BASE_CALCULO", kValor},
                 {89, 27, "ALÍQ.ICMS", "ICMS_ALIQUOTA", kValor},
                 {116, 27, "VALOR ICMS", "ICMS_VALOR", kValor},
                 {143, 27, "% RED.BC.CALC.", "ICMS_ALIQUOTA_REDUCAO", kValor},
                 {170, 27.3, "ICMST ST", "VALOR_ICMS_ST", kValor}});
    cap(0, 21, 197.3, "DOCUMENTOS ORIGINÁRIOS");
    cap(0, 25, 20, "TP DOC.");
    cap(20, 25, 40, "CNPJ/CPF EMITENTE");
    cap(60, 25, 60, "SÉRIE/NRO. DOCUMENTO");

    report::BandReport& docs = lista("Documentos", documentos, Q_DocDacte);
    dbLista(docs, "ppDBTipoDocumento", "TP_DOC", 0, 20);
    dbLista(docs, "ppDBcpfEmitente", "RETIRADA_CNPJ", 20, 40);
    dbLista(docs, "ppDBDocumentoDescricao", "DESC_NF", 60, 60);
    // Lies over the issuer and the series/number, which start at 20 and 60. That works only
    // because the callback below hides one side or the other.
    dbLista(docs, "ppDBChave", "DESC_DOC_NFE", 20, 177);
    // An NF-e shows its key across the line; any other document its issuer and series/number.
    docs.detail().beforePrint = [&docs](report::Band&) {
        // The visibility set for one row stays for the next, so all three fields are set on each
        // row. Setting only the NF-e case would leave an ordinary note that follows it with the
        // key's field showing.
        const bool nfe = !docs.value("NFE_CHAVE_ACESSO").toString().isEmpty();
        docs.detail().element("ppDBDocumentoDescricao").visible = !nfe;
        docs.detail().element("ppDBcpfEmitente").visible = !nfe;
        docs.detail().element("ppDBChave").visible = nfe;
    };

    // Observations and the road modal.
    filho("bndModal", 40);
    cap(0, 0.5, 197.3, "OBSERVAÇÕES");
    // Starts as two lines, from 3.8 to 10.4, just above the heading at 12; stretching lets a
    // longer text grow beyond that.
    report::Element& obs = b->addDBMemo("dbOBSERVACOES_GERAIS", 0.5, 0.5 + kLinha, 196, 2 * kLinha, "OBSERVACOES_GERAIS");
    obs.font.sizePt = 6.5;
    obs.stretch = true;
    cap(0, 12, 197.3, "INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO - CARGA FRACIONADA");
    colunas(16, {{0, 30, "RNTC DA EMPRESA", "RNTRC"}, {30, 20, "LOTAÇÃO", "MRODO_LOTACAO"},
                 {50, 40, "DATA PREVISTA DE ENTREGA", "DATA_PREVISTA_ENTREGA", "dd/mm/yyyy"}, {90, 30, "CIOT", "CIOT"}});
    // One sentence split over two lines in smaller type, to fit beside the CIOT box that ends at
    // 120. Both heights have to be doubles for the pairs to have one type.
    for (const auto& [y, texto] : {std::pair{16.0, "ESSE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE"},
                                   std::pair{16 + kLinha, "RODOVIÁRIO EM VIGOR"}})
        cap(121, y, 76, QString::fromUtf8(texto)).font.sizePt = 4.5;
    cap(0, 25, 197.3, "IDENTIFICAÇÃO DO CONJUTO DO TRANSPORTADOR");
    cap(0, 29, 30, "TIPO");
    cap(30, 29, 30, "PLACA");
    cap(60, 29, 15, "UF");
    cap(75, 29, 30, "RNTRC");
    cap(105, 29, 40, "RODADO");
    // Cuts the band down from the 40 it was created with: the column headings end at 32.3, and the
    // vehicles should follow directly below them.
    b->height = 33;

    // The fields repeat the positions of the headings in the band above (0, 30, 60, 75 and 105),
    // so the two sets must be changed together.
    report::BandReport& veic = lista("Transportador", transportadores, Q_DacteTransportador);
    dbLista(veic, "ppDBTipoVeiculo", "TIPO_VEICULO", 0, 30);
    dbLista(veic, "ppDBPlaca", "PLACA_VEICULO", 30, 30);
    dbLista(veic, "ppDBUfVeiculo", "UF", 60, 15);
    dbLista(veic, "ppDBRntrc", "RNTRC_PROPRIETARIO", 75, 30);
    dbLista(veic, "ppDBRodado", "RODADO", 105, 40);

    // The last child band, because its headings belong to the detail rows, which print straight
    // after the group header.
    filho("bndValePedagio", 9);
    cap(0, 1, 120, "INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO");
    cap(0, 5, 35, "FORNECEDORA CNPJ");
    cap(35, 5, 35, "NÚMERO COMPROVANTE");
    cap(70, 5, 35, "RESPONSÁVEL CNPJ");
    cap(105, 5, 60, "NOME DO MOTORISTA");
    cap(165, 5, 32, "CPF DO MOTORISTA");

    // One line per toll voucher and driver.
    b = &relatorio.detail();
    // With `b` on the detail, campo now places fields that repeat on each row of the main query. A
    // CT-e with two vouchers and one driver prints a second line with only the voucher's fields
    // filled.
    b->height = kLinha;
    campo("CNPJ_FORNECEDOR", 0, 0, 35);
    campo("NUMERO_COMPROVANTE", 35, 0, 35);
    campo("CNPJ_RESPONSAVEL", 70, 0, 35);
    campo("NOME_MOTORISTA", 105, 0, 60);
    campo("CPF_MOTORISTA", 165, 0, 32);

    // Seals and the reserved fields.
    b = &g.footer;
    // The boxes of the footer carry captions and no fields, so they print empty. The lower pair
    // ends at 23, inside the height of 24.
    b->height = 24;
    b->addShape("shpLacres", 0, 1, 197.3, 8);
    cap(0.5, 1, 120, "IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO");
    b->addShape("shpEmissor", 0, 10, 98.6, 13);
    cap(0.5, 10, 97, "USO EXCLUSIVO DO EMISSOR DO CTe");
    b->addShape("shpFisco", 98.6, 10, 98.7, 13);
    cap(99, 10, 97, "RESERVADO AO FISCO");
}
