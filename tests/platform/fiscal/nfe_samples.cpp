/*
 * Builds TX2 texts, one NAME_ID=value field per line between opening and closing markers, from
 * fixed tables and a few options. taxVariants() joins a row of ICMS lines with rows picked by
 * index from the IPI, PIS and COFINS tables, and noteTx2() deals those variants out to the items
 * in rotation. sampleKey() derives the access key from the same options that noteTx2() writes into
 * the header, so the two must change together. Nothing here is random or read from the clock, so
 * tests can search for and replace exact pieces of a text.
 */
#include "tests/platform/fiscal/nfe_samples.h"

#include "platform/fiscal/access_key.h"

namespace samples {

namespace {

// SkipEmptyParts drops empty pieces, so an empty text yields an empty list and adds no line to the
// item. The tables separate fields with a bare line feed; noteTx2() puts CRLF between them when it
// joins the whole text.
QStringList split(const char* text) { return QString::fromUtf8(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }

const char* const kPis[] = {
    "CST_Q06=01\nvBC_Q07=100.00\npPIS_Q08=1.6500\nvPIS_Q09=1.65",
    "CST_Q06=03\nqBCProd_Q10=10.0000\nvAliqProd_Q11=0.1000\nvPIS_Q09=1.00",
    "CST_Q06=07",
    "CST_Q06=99\nvBC_Q07=100.00\npPIS_Q08=1.6500\nvPIS_Q09=1.65",
};
// Here 7.6000 % of 100.00 is 7.60 and 10.0000 units at 0.5000 are 5.00. The last row states its
// tax by quantity where the last row of kPis does so by percentage, so both forms get used.
const char* const kCofins[] = {
    "CST_S06=01\nvBC_S07=100.00\npCOFINS_S08=7.6000\nvCOFINS_S11=7.60",
    "CST_S06=03\nqBCProd_S09=10.0000\nvAliqProd_S10=0.5000\nvCOFINS_S11=5.00",
    "CST_S06=06",
    "CST_S06=49\nqBCProd_S09=10.0000\nvAliqProd_S10=0.5000\nvCOFINS_S11=5.00",
};
// Row 0 is 5.0000 % of 100.00 and row 2 is 10.0000 units at 1.0000, while CST 53 has no amounts.
// Row 0 falls to the ICMS00 variant, where a test looks for IPITrib with CST 50.
const char* const kIpi[] = {
    "cEnq_O06=999\nCST_O09=50\nvBC_O10=100.00\npIPI_O13=5.0000\nvIPI_O14=5.00",
    "cEnq_O06=999\nCST_O09=53",
    "cEnq_O06=999\nCST_O09=99\nqUnid_O11=10.0000\nvUnid_O12=1.0000\nvIPI_O14=10.00",
    "",
};

}  // namespace

// The order of the rows matters: a test expects the first two items of a default note to be ICMS00
// and ICMS02, and an inserted row shifts the IPI, PIS and COFINS pairing of those after it.
QList<TaxVariant> taxVariants() {
    // The name is a label that noteTx2() prints in infAdProd_V01; the group has to follow from the
    // fields. CST alone does not settle it: CST 10 stands in both ICMS10 and ICMSPart, which adds
    // pBCOp_N25 and UFST_N24, and CST 41 in both ICMS40 (41) and ICMSST.
    const struct {
        const char* name;
        // Related amounts within a row are worked out. In ICMS10, 100.00 raised by 30 % is 130.00,
        // 18 % of that is 23.40, and taking off the 18.00 of vICMS_N17 leaves 5.40. In ICMS20, 18
        // % of the base cut to 90.00 is 16.20, and the 1.80 missing from 18.00 is vICMSDeson_N28a.
        // ICMS70 combines both: 23.40 - 16.20 = 7.20.
        const char* icms;
    } icms[] = {
        // With the interstate sharing of a final consumer's ICMS and an import tax.
        {"ICMS00", "orig_N11=0\nCST_N12=00\nmodBC_N13=3\nvBC_N15=100.00\npICMS_N16=18.0000\nvICMS_N17=18.00\n"
                   "vBCUFDest_NA03=100.00\npICMSUFDest_NA07=18.0000\npICMSInter_NA09=12.00\npICMSInterPart_NA11=100.0000\n"
                   "vICMSUFDest_NA15=6.00\nvICMSUFRemet_NA17=0.00\nvBC_P02=100.00\nvDespAdu_P03=0.00\nvII_P04=0.00\nvIOF_P05=0.00"},
        {"ICMS02", "orig_N11=0\nCST_N12=02\nqBCMono_N37a=10.0000\nadRemICMS_N38=1.0000\nvICMSMono_N39=10.00"},
        {"ICMS10", "orig_N11=0\nCST_N12=10\nmodBC_N13=3\nvBC_N15=100.00\npICMS_N16=18.0000\nvICMS_N17=18.00\n"
                   "modBCST_N18=4\npMVAST_N19=30.0000\nvBCST_N21=130.00\npICMSST_N22=18.0000\nvICMSST_N23=5.40"},
        {"ICMS15", "orig_N11=0\nCST_N12=15\nqBCMono_N37a=10.0000\nadRemICMS_N38=1.0000\nvICMSMono_N39=10.00\n"
                   "qBCMonoReten_N39a=5.0000\nadRemICMSReten_N40=1.0000\nvICMSMonoReten_N41=5.00"},
        {"ICMS20", "orig_N11=0\nCST_N12=20\nmodBC_N13=3\npRedBC_N14=10.0000\nvBC_N15=90.00\npICMS_N16=18.0000\n"
                   "vICMS_N17=16.20\nvICMSDeson_N28a=1.80\nmotDesICMS_N28=9"},
        {"ICMS30", "orig_N11=0\nCST_N12=30\nmodBCST_N18=4\nvBCST_N21=130.00\npICMSST_N22=18.0000\nvICMSST_N23=5.40"},
        {"ICMS40", "orig_N11=0\nCST_N12=40"},
        {"ICMS40 (41)", "orig_N11=1\nCST_N12=41"},
        {"ICMS40 (50)", "orig_N11=0\nCST_N12=50\nvICMSDeson_N28a=2.00\nmotDesICMS_N28=9"},
        {"ICMS51", "orig_N11=0\nCST_N12=51\nmodBC_N13=3\npRedBC_N14=0.0000\nvBC_N15=100.00\npICMS_N16=12.0000\n"
                   "vICMSOp_N16a=12.00\npDif_N16b=100.0000\nvICMSDif_N16c=12.00\nvICMS_N17=0.00"},
        {"ICMS53", "orig_N11=0\nCST_N12=53\nqBCMono_N37a=10.0000\nadRemICMS_N38=1.0000\nvICMSMonoOp_N39b=10.00"},
        {"ICMS60", "orig_N11=0\nCST_N12=60\nvBCSTRet_N26=100.00\npST_N26a=18.0000\nvICMSSubstituto_N26b=5.00\n"
                   "vICMSSTRet_N27=13.00"},
        {"ICMS61", "orig_N11=0\nCST_N12=61\nqBCMonoRet_N43a=10.0000\nadRemICMSRet_N44=1.0000\nvICMSMonoRet_N45=10.00"},
        {"ICMS70", "orig_N11=0\nCST_N12=70\nmodBC_N13=3\npRedBC_N14=10.0000\nvBC_N15=90.00\npICMS_N16=18.0000\n"
                   "vICMS_N17=16.20\nmodBCST_N18=4\nvBCST_N21=130.00\npICMSST_N22=18.0000\nvICMSST_N23=7.20"},
        {"ICMS90", "orig_N11=0\nCST_N12=90\nmodBC_N13=3\nvBC_N15=100.00\npICMS_N16=18.0000\nvICMS_N17=18.00"},
        {"ICMSPart", "orig_N11=0\nCST_N12=10\nmodBC_N13=3\nvBC_N15=100.00\npICMS_N16=18.0000\nvICMS_N17=18.00\n"
                     "modBCST_N18=4\nvBCST_N21=130.00\npICMSST_N22=18.0000\nvICMSST_N23=5.40\npBCOp_N25=50.0000\nUFST_N24=MG"},
        {"ICMSST", "orig_N11=0\nCST_N12=41\nvBCSTRet_N26=100.00\nvICMSSTRet_N27=18.00\nvBCSTDest_N31=100.00\n"
                   "vICMSSTDest_N32=12.00"},
        {"ICMSSN101", "orig_N11=0\nCSOSN_N12a=101\npCredSN_N29=2.5600\nvCredICMSSN_N30=2.56"},
        {"ICMSSN102", "orig_N11=0\nCSOSN_N12a=400"},
        {"ICMSSN201", "orig_N11=0\nCSOSN_N12a=201\nmodBCST_N18=4\nvBCST_N21=130.00\npICMSST_N22=18.0000\n"
                      "vICMSST_N23=5.40\npCredSN_N29=2.5600\nvCredICMSSN_N30=2.56"},
        {"ICMSSN202", "orig_N11=0\nCSOSN_N12a=203\nmodBCST_N18=4\nvBCST_N21=130.00\npICMSST_N22=18.0000\nvICMSST_N23=5.40"},
        {"ICMSSN500", "orig_N11=0\nCSOSN_N12a=500\nvBCSTRet_N26=100.00\npST_N26a=18.0000\nvICMSSTRet_N27=18.00"},
        {"ICMSSN900", "orig_N11=0\nCSOSN_N12a=900\nmodBC_N13=3\nvBC_N15=100.00\npICMS_N16=18.0000\nvICMS_N17=18.00"},
    };
    QList<TaxVariant> variants;
    int i = 0;
    for (const auto& v : icms) {
        QStringList lines = split(v.icms);
        // IPI and PIS step together while COFINS moves on once per four variants, so 16 variants
        // in a row meet all 16 pairs of PIS and COFINS rows. For i = 6 (ICMS40) that is row 2 of
        // kIpi and kPis and row 1 of kCofins.
        lines += split(kIpi[i % 4]);
        lines += split(kPis[i % 4]);
        lines += split(kCofins[(i / 4) % 4]);
        variants.append({QString::fromUtf8(v.name), lines});
        ++i;
    }
    return variants;
}

// With the default options the key runs 35 2401 33009911002506 55 001 000000078 1 10000078 and
// ends in the check digit. The tests compare it with the key the converter returns.
QString sampleKey(const NoteOptions& o) {
    fiscal::AccessKeyFields k;
    k.cUF = 35;
    // The key holds the year and month of this date, so dhEmi_B09 in noteTx2() has to stay in the
    // same month.
    k.emission = QDate(2024, 1, 15);
    k.cnpj = o.cnpj;
    k.model = o.model;
    k.series = 1;
    k.number = o.number;
    k.emissionType = 1;
    // The offset fills the eight digits the key has for cNF: 78 becomes 10000078. That holds for
    // numbers up to 89999999, and noteTx2() repeats the same sum for cNF_B03.
    k.cNF = QString::number(10000000 + o.number);
    return fiscal::buildAccessKey(k);
}

QString noteTx2(const NoteOptions& o) {
    // Computed once, for both ID_A03 and cDV_B23, its last digit. The converter refuses a text in
    // which the Id disagrees with the header fields or the digit with the key.
    const QString key = sampleKey(o);
    QStringList t;
    // The refusal test counts xBairro_C09 as the 28th line of the text, so adding or removing a
    // line above it changes the messages expected there. The blank dEmi_B09 shares its id with
    // dhEmi_B09 and must not count as a repeat. Among the totals only vProd_W07 and vNF_W16 follow
    // the item count, at 255.00 an item (three items: 765.00); the others are constants whatever
    // variants the items take.
    t << QStringLiteral("INCLUIR") << QStringLiteral("versao_A02=4.00") << QStringLiteral("ID_A03=NFe") + key
      << QStringLiteral("cUF_B02=35") << QStringLiteral("cNF_B03=%1").arg(10000000 + o.number)
      << QStringLiteral("natOp_B04=VENDA DE MERCADORIA & CARNE <IN NATURA>")
      << QStringLiteral("mod_B06=%1").arg(o.model) << QStringLiteral("serie_B07=1")
      << QStringLiteral("nNF_B08=%1").arg(o.number) << QStringLiteral("dEmi_B09=")
      << QStringLiteral("dhEmi_B09=2024-01-15T10:00:00-03:00") << QStringLiteral("tpNF_B11=1")
      << QStringLiteral("idDest_B11a=1") << QStringLiteral("cMunFG_B12=3550308") << QStringLiteral("tpImp_B21=1")
      << QStringLiteral("tpEmis_B22=1") << QStringLiteral("cDV_B23=") + key.right(1) << QStringLiteral("tpAmb_B24=2")
      << QStringLiteral("finNFe_B25=1") << QStringLiteral("indFinal_B25a=0") << QStringLiteral("indPres_B25b=9")
      << QStringLiteral("procEmi_B26=0") << QStringLiteral("verProc_B27=Korva 1.0")
      // Upper-case names, as the database gives unquoted column aliases.
      << QStringLiteral("CNPJ_C02=") + o.cnpj << QStringLiteral("XNOME_C03=FRIGORIFICO DE TESTE LTDA")
      << QStringLiteral("xLgr_C06=RUA DAS ACACIAS") << QStringLiteral("nro_C07=100") << QStringLiteral("xBairro_C09=CENTRO")
      << QStringLiteral("cMun_C10=3550308") << QStringLiteral("xMun_C11=SAO PAULO") << QStringLiteral("UF_C12=SP")
      << QStringLiteral("CEP_C13=01001000") << QStringLiteral("cPais_C14=1058") << QStringLiteral("xPais_C15=BRASIL")
      << QStringLiteral("fone_C16=1133334444") << QStringLiteral("IE_C17=111111111119") << QStringLiteral("CRT_C21=3")
      << QStringLiteral("CNPJ_E02=11222333000181")
      << QStringLiteral("xNome_E04=NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL")
      << QStringLiteral("indIEDest_E16a=1")  // before the address, as the query gives it
      << QStringLiteral("xLgr_E06=AVENIDA BRASIL") << QStringLiteral("nro_E07=2000") << QStringLiteral("xBairro_E09=JARDIM")
      << QStringLiteral("cMun_E10=3304557") << QStringLiteral("xMun_E11=RIO DE JANEIRO") << QStringLiteral("UF_E12=RJ")
      << QStringLiteral("CEP_E13=20000000") << QStringLiteral("cPais_E14=1058") << QStringLiteral("xPais_E15=BRASIL")
      << QStringLiteral("IE_E17=12345678") << QStringLiteral("email_E19=cliente@exemplo.test")
      << QStringLiteral("modFrete_X02=0") << QStringLiteral("CNPJ_X04=44555666000199")
      << QStringLiteral("xNome_X06=TRANSPORTADORA TESTE") << QStringLiteral("qVol_X27=10")
      << QStringLiteral("esp_X28=CAIXA") << QStringLiteral("pesoL_X31=250.000") << QStringLiteral("pesoB_X32=260.000")
      << QStringLiteral("infCpl_Z03=Pedido 123; lote 45") << QStringLiteral("vBC_W03=100.00")
      << QStringLiteral("vICMS_W04=18.00") << QStringLiteral("vICMSDeson_W04a=0.00") << QStringLiteral("vFCP_W04h=0.00")
      << QStringLiteral("vBCST_W05=0.00") << QStringLiteral("vST_W06=0.00") << QStringLiteral("vFCPST_W06a=0.00")
      << QStringLiteral("vFCPSTRet_W06b=0.00") << QStringLiteral("vProd_W07=%1.00").arg(255 * o.items)
      << QStringLiteral("vFrete_W08=0.00") << QStringLiteral("vSeg_W09=0.00") << QStringLiteral("vDesc_W10=0.00")
      << QStringLiteral("vII_W11=0.00") << QStringLiteral("vIPI_W12=0.00") << QStringLiteral("vIPIDevol_W12a=0.00")
      << QStringLiteral("vPIS_W13=0.00") << QStringLiteral("vCOFINS_W14=0.00") << QStringLiteral("vOutro_W15=0.00")
      << QStringLiteral("vNF_W16=%1.00").arg(255 * o.items);
    if (o.billing) {
        t << QStringLiteral("INCLUIRCOBRANCA") << QStringLiteral("nFat_Y03=%1").arg(o.number)
          << QStringLiteral("vOrig_Y04=%1.00").arg(255 * o.items) << QStringLiteral("vDesc_Y05=0.00")
          << QStringLiteral("vLiq_Y06=%1.00").arg(255 * o.items) << QStringLiteral("SALVARCOBRANCA");
        // Each instalment has its own pair of markers, which keeps the two dup elements apart. The
        // index also gives the month: 001 falls due on 2024-02-15 and 002 on 2024-03-15. The zero
        // typed before the month leaves room for one digit.
        for (int i = 1; i <= 2; ++i)
            t << QStringLiteral("INCLUIRCOBRANCA") << QStringLiteral("nDup_Y08=00%1").arg(i)
              << QStringLiteral("dVenc_Y09=2024-0%1-15").arg(i + 1) << QStringLiteral("vDup_Y10=%1.50").arg(127 * o.items)
              << QStringLiteral("SALVARCOBRANCA");
    }
    t << QStringLiteral("INCLUIRPARTE=OBSCONT") << QStringLiteral("xCampo_Z05=Filial") << QStringLiteral("xTexto_Z06=Matriz")
      << QStringLiteral("SALVARPARTE=OBSCONT") << QStringLiteral("INCLUIRPARTE=AUTXML")
      << QStringLiteral("CNPJ_GA02=99888777000100") << QStringLiteral("SALVARPARTE=AUTXML");

    // The list must outlive the loop, because v is a reference into it.
    const QList<TaxVariant> variants = taxVariants();
    for (int i = 0; i < o.items; ++i) {
        // The remainder wraps past the end of the list: from variant 16, eight items take rows 16
        // to 22 and then row 0. firstVariant must not be negative, since the index would be too.
        const TaxVariant& v = variants[(o.firstVariant + i) % variants.size()];
        t << QStringLiteral("INCLUIRITEM") << QStringLiteral("nItem_H02=%1").arg(i + 1)
          << QStringLiteral("cProd_I02=%1").arg(1000 + i) << QStringLiteral("cEAN_I03=SEM GTIN")
          << QStringLiteral("xProd_I04=CARNE BOVINA DIANTEIRO %1").arg(i + 1) << QStringLiteral("NCM_I05=02013000")
          << QStringLiteral("CFOP_I08=5101") << QStringLiteral("uCom_I09=KG") << QStringLiteral("qCom_I10=10.0000")
          << QStringLiteral("vUnCom_I10a=25.5000000000") << QStringLiteral("vProd_I11=255.00")
          << QStringLiteral("cEANTrib_I12=SEM GTIN") << QStringLiteral("uTrib_I13=KG") << QStringLiteral("qTrib_I14=10.0000")
          << QStringLiteral("vUnTrib_I14a=25.5000000000") << QStringLiteral("indTot_I17b=1");
        t << v.lines;
        // One traced lot is enough to cover the group. It follows the tax lines although its ids
        // belong to the product data, so the converter has to go back to an earlier place in the
        // item.
        if (i == 0)
            t << QStringLiteral("INCLUIRPARTE=I80") << QStringLiteral("nLote_I81=L%1").arg(o.number)
              << QStringLiteral("qLote_I82=10.000") << QStringLiteral("dFab_I83=2024-01-10")
              << QStringLiteral("dVal_I84=2024-03-10") << QStringLiteral("SALVARPARTE=I80");
        // Chained arg() calls fill %1 first and %2 second, so the eighth item from variant 0 reads
        // "Item 8 (ICMS40 (41))".
        t << QStringLiteral("infAdProd_V01=Item %1 (%2)").arg(i + 1).arg(v.name) << QStringLiteral("SALVARITEM");
    }
    if (o.references) {
        // Two parts give two NFref elements of different kinds: one names a note by its key, the
        // other identifies a producer's note by state, month, CPF and number.
        t << QStringLiteral("INCLUIRPARTE=Nref") << QStringLiteral("refNFe_BA02=41180678393592000146558900000006041028190697")
          << QStringLiteral("SALVARPARTE=Nref") << QStringLiteral("INCLUIRPARTE=Nref") << QStringLiteral("cUF_BA11=35")
          << QStringLiteral("AAMM_BA12=2312") << QStringLiteral("CPF_BA14=12345678909") << QStringLiteral("IE_BA15=ISENTO")
          << QStringLiteral("mod_BA16=04") << QStringLiteral("serie_BA17=0") << QStringLiteral("nNF_BA18=123")
          << QStringLiteral("SALVARPARTE=Nref");
    }
    t << QStringLiteral("INCLUIRPARTE=YA") << QStringLiteral("indPag_YA01b=1") << QStringLiteral("tPag_YA02=15")
      << QStringLiteral("vPag_YA03=%1.00").arg(255 * o.items) << QStringLiteral("SALVARPARTE=YA")
      << QStringLiteral("SALVAR");
    // The closing CRLF lets notes be joined with a plain +, as the batch test does, and lets a
    // test find the final SALVAR between two line ends without touching SALVARITEM or SALVARPARTE.
    return t.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

}  // namespace samples
