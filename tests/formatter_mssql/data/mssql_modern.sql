-- Scripts the way newer applications and DBAs write them: temp tables, dynamic SQL in a loop,
-- TRY/CATCH, window functions, a CTE before MERGE, table variables, VALUES rows, temporal
-- tables, OPENJSON, DROP ... IF EXISTS, CREATE OR ALTER. Cases between lines "@@@@".
@@@@
SET NOCOUNT ON;
@@@@
IF OBJECT_ID('tempdb..#idx') IS NOT NULL DROP TABLE #idx;
CREATE TABLE #idx (id int IDENTITY(1,1) PRIMARY KEY, schema_name sysname, table_name sysname, index_name sysname, frag float);
INSERT INTO #idx (schema_name, table_name, index_name, frag)
SELECT s.name, t.name, i.name, ps.avg_fragmentation_in_percent
FROM sys.dm_db_index_physical_stats(DB_ID(), NULL, NULL, NULL, 'LIMITED') ps
JOIN sys.indexes i ON i.object_id = ps.object_id AND i.index_id = ps.index_id
JOIN sys.tables t ON t.object_id = i.object_id
JOIN sys.schemas s ON s.schema_id = t.schema_id
WHERE ps.avg_fragmentation_in_percent > 10 AND i.name IS NOT NULL;
DECLARE @sql nvarchar(max), @id int = 1, @max int;
SELECT @max = MAX(id) FROM #idx;
WHILE @id <= @max
BEGIN
    SELECT @sql = N'ALTER INDEX ' + QUOTENAME(index_name) + N' ON ' + QUOTENAME(schema_name) + N'.' + QUOTENAME(table_name)
        + CASE WHEN frag > 30 THEN N' REBUILD' ELSE N' REORGANIZE' END
    FROM #idx WHERE id = @id;
    BEGIN TRY
        EXEC sp_executesql @sql;
    END TRY
    BEGIN CATCH
        PRINT ERROR_MESSAGE();
        THROW;
    END CATCH
    SET @id += 1;
END
@@@@
WITH ranked AS (
    SELECT o.customer_id, o.total, ROW_NUMBER() OVER (PARTITION BY o.customer_id ORDER BY o.total DESC) AS rn,
           SUM(o.total) OVER (PARTITION BY o.customer_id ORDER BY o.order_date ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS running
    FROM dbo.orders o
)
MERGE dbo.top_orders AS tgt
USING (SELECT customer_id, total FROM ranked WHERE rn = 1) AS src ON tgt.customer_id = src.customer_id
WHEN MATCHED AND tgt.total <> src.total THEN UPDATE SET tgt.total = src.total
WHEN NOT MATCHED BY TARGET THEN INSERT (customer_id, total) VALUES (src.customer_id, src.total)
WHEN NOT MATCHED BY SOURCE THEN DELETE
OUTPUT $action, inserted.customer_id;
@@@@
DECLARE @t TABLE (k int, v nvarchar(20));
INSERT @t VALUES (1, N'a'), (2, N'b');
SELECT k, v FROM @t t CROSS APPLY (VALUES (t.k * 2)) AS d(double_k);
@@@@
SELECT * FROM (VALUES (1, 'a'), (2, 'b'), ((SELECT MAX(id) FROM dbo.t), 'c')) AS v(id, name) ORDER BY v.id;
@@@@
INSERT INTO dbo.audit (id, what, at) VALUES (1, 'start', SYSDATETIME()), (2, 'stop', SYSDATETIME());
@@@@
MERGE dbo.settings AS s USING (VALUES ('a', 1), ('b', 2)) AS v(k, n) ON s.k = v.k
WHEN MATCHED THEN UPDATE SET s.n = v.n
WHEN NOT MATCHED THEN INSERT (k, n) VALUES (v.k, v.n);
@@@@
SELECT e.id, e.name FROM dbo.emp FOR SYSTEM_TIME AS OF @at AS e
JOIN dbo.dept FOR SYSTEM_TIME BETWEEN @from AND @to d ON d.id = e.dept_id
WHERE e.active = 1;
@@@@
SELECT j.id, j.name, j.tags FROM dbo.docs AS d
CROSS APPLY OPENJSON(d.body, '$.items') WITH (id int '$.id', name nvarchar(100) '$.name', tags nvarchar(max) '$.tags' AS JSON) AS j;
@@@@
CREATE TABLE dbo.price (
  id int NOT NULL CONSTRAINT pk_price PRIMARY KEY CLUSTERED,
  amount money NOT NULL,
  valid_from datetime2 GENERATED ALWAYS AS ROW START HIDDEN NOT NULL,
  valid_to datetime2 GENERATED ALWAYS AS ROW END HIDDEN NOT NULL,
  PERIOD FOR SYSTEM_TIME (valid_from, valid_to)
) WITH (SYSTEM_VERSIONING = ON (HISTORY_TABLE = dbo.price_history, DATA_CONSISTENCY_CHECK = ON), DATA_COMPRESSION = PAGE);
@@@@
DROP TABLE IF EXISTS dbo.stage_a, dbo.stage_b;
DROP FUNCTION IF EXISTS dbo.fn_split;
DROP PROCEDURE IF EXISTS dbo.usp_load;
@@@@
CREATE OR ALTER PROCEDURE dbo.usp_tags @list nvarchar(max) AS
BEGIN
  SET NOCOUNT ON;
  SELECT STRING_AGG(value, ',') WITHIN GROUP (ORDER BY value) AS tags, IIF(COUNT(*) > 1, 'many', 'one') AS n,
         CONCAT_WS('-', MIN(value), MAX(value)) AS span
  FROM OPENJSON(@list);
  IF @@ROWCOUNT = 0 THROW 50000, 'no tags', 1;
END
@@@@
CREATE VIEW dbo.v_latest AS SELECT id, amount FROM dbo.price ORDER BY id OFFSET 0 ROWS;
@@@@
IF NOT EXISTS (SELECT * FROM sys.sequences WHERE name = N'InvoiceNumbers' AND schema_id = SCHEMA_ID(N'billing'))
    CREATE SEQUENCE billing.InvoiceNumbers AS int START WITH 100000 INCREMENT BY 1 MINVALUE 100000 NO MAXVALUE NO CYCLE CACHE 100;
GO
DECLARE @next int = NEXT VALUE FOR billing.InvoiceNumbers;
INSERT INTO billing.Invoice (InvoiceNo, CustomerId) VALUES (NEXT VALUE FOR billing.InvoiceNumbers, @CustomerId);
ALTER SEQUENCE billing.InvoiceNumbers RESTART WITH 200000;
GO
DROP INDEX IF EXISTS IX_Invoice_Customer ON billing.Invoice;
DROP SEQUENCE IF EXISTS billing.InvoiceNumbers;
DROP FUNCTION IF EXISTS billing.fn_Total;
DROP SYNONYM IF EXISTS dbo.Invoices;
GO
