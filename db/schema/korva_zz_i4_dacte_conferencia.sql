-- Other characteristics of a CT-e's cargo (the layout's xOutCat), shown in its conference report.
ALTER TABLE KORVA_FIS.CTE ADD IF NOT EXISTS OUTRAS_CARACTERISTICAS_CARGA VARCHAR2(30);
